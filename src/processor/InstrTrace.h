// The trace text of the processor: one line per instruction fetched, and the
// registers, indicators and storage word each instruction changed.
#pragma once
#include <cstdint>
#include <string>

#include "machine/Machine.h"
#include "processor/UCPUDefs.h"

namespace orvix::cpu {

// The trace line of the instruction M fetched (a repeat of the same
// instruction is counted, not shown again).
void ShowInstruction(TMachine& M);
// The trace lines of what the instruction M executed changed.
void DisplayEffects(TMachine& M);

}  // namespace orvix::cpu
