// Powering the machine on and releasing it at the end of its life.
#pragma once

namespace orvix {
struct TMachine;


// M's part of the start-up sequence, on whatever is there already
// (the windows stay registered): instruction table (instruction counting
// off), model options, sense indicators cleared, 32768 words of core, two
// channels with their units, true factor 1000.
void PowerOnMachine(TMachine& M);

// The end of a machine's life: every unit and channel destroyed, writing
// nothing (Power Off or the end of the run has written the media back).
// Called by the program that built the machine before it returns, so that
// nothing is left for the destruction of static objects at exit.
void ReleaseMachine(TMachine& M);

}  // namespace orvix
