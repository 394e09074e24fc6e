// The trace text of the processor: one line per instruction fetched, and the
// registers, indicators and storage word each instruction changed.
#pragma once
#include <cstdint>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::cpu {

// The instruction trace text in the making; one instance (TraceText).
struct TInstrTraceText {
  std::string DispStr;
  TAddr DispIPtr = NoAddr;
  int32_t DispCount = 0;
};

inline TInstrTraceText TraceText;
inline std::string& DispStr = TraceText.DispStr;
inline TAddr& DispIPtr = TraceText.DispIPtr;
inline int32_t& DispCount = TraceText.DispCount;

void ShowInstruction();
void DisplayEffects();

}  // namespace orvix::cpu
