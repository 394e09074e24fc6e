// The trace text of the processor: one line per instruction fetched, and the
// registers, indicators and storage word each instruction changed.
#pragma once
#include <cstdint>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::cpu {

inline std::string DispStr;
inline TAddr DispIPtr = NoAddr;
inline int32_t DispCount = 0;

void ShowInstruction();
void DisplayEffects();

}  // namespace orvix::cpu
