// The one routine that builds a fresh machine: the desktop program, the batch
// runner and every test start from it.
#pragma once

#include "operator/MachinePower.h"

namespace orvix {

struct TMachine;
struct TViews;

// Trace log, stops, processor state, instruction table, model options,
// 32768 words of core and two channels with their units; true factor 1000.
// All of it in M, whose control messages the session then carries out on M
// and on the window models V, which start afresh.
void BuildMachine(TMachine& M, TViews& V);

}  // namespace orvix
