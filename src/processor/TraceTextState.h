// The instruction trace line in the making.
#pragma once
#include <cstdint>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::cpu {

// The instruction trace text in the making.
struct TInstrTraceText {
  std::string DispStr;
  TAddr DispIPtr = NoAddr;
  int32_t DispCount = 0;
};

}  // namespace orvix::cpu
