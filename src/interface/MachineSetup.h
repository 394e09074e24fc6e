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

}  // namespace orvix
