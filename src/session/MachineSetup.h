// The one routine that builds a fresh machine: the desktop program, the batch
// runner and every test start from it.
#pragma once

#include "operator/MachinePower.h"

namespace orvix {

// Trace log, stops, processor state, instruction table, model options,
// 32768 words of core and two channels with their units; true factor 1000.
void BuildMachine();

}  // namespace orvix
