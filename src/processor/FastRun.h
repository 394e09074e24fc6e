// The run loop's fast path.
//
// A pass of the run loop is one processor step and one scan of the channels.
// While nothing needs the full step — no trace category recorded, no fetch
// or store stop inside core, the core plot off, no slow running, no stop
// pending, no channel wait, every channel idle with no trap it could take —
// a pass is one instruction and a scan that finds nothing to do. RunFast makes
// such passes from the predecoded instructions (InstrCache.h), keeping the
// instruction counter and the counts in locals, and leaves to the processor
// step every pass that needs more: the one at which the console is refreshed
// (the cadence), and every instruction that reaches the channels, the stops,
// the interface or the run loop itself, after which it goes on only if the
// conditions still hold. Instruction counts, use counts, the pass counter,
// the fetch registers and every stop come out as the processor step leaves
// them.
#pragma once

#include "machine/Machine.h"

namespace orvix::cpu {

// Whether the next passes of the run loop can be made by RunFast. Asked after
// a pass of the processor step (a completed channel scan).
bool FastRunAllowed(const TMachine& M);

// Makes passes of the run loop while FastRunAllowed holds, up to the pass
// before the next refresh of the console. Returns after a completed pass.
void RunFast(TMachine& M);

}  // namespace orvix::cpu
