// The one routine that builds a fresh machine: the desktop program, the batch
// runner and every test start from it.
#pragma once

namespace orvix {

// Trace log, stops, processor state, instruction table, model options,
// 32768 words of core and two channels with their units; true factor 1000.
void BuildMachine();

// The machine's part of the start-up sequence, on whatever is there already
// (the windows stay registered): instruction table (instruction counting
// off), model options, sense indicators cleared, 32768 words of core, two
// channels with their units, true factor 1000.
void PowerOnMachine();

// The end of a machine's life: every unit and channel destroyed, writing
// nothing (Power Off or the end of the run has written the media back).
// Called by the program that built the machine before it returns, so that
// nothing is left for the destruction of static objects at exit.
void ReleaseMachine();

}  // namespace orvix
