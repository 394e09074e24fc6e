// Core storage and its size.
#pragma once
#include <cstdint>

#include "processor/UCPUDefs.h"

namespace orvix::core {

// Core storage and its size.
struct TCoreStorage {
  TWord Core[MaxCore + 1] = {};
  int32_t CoreSize = MaxCore;
  int32_t CoreWrap = MaxCore - 1;
  bool PlotDisp = false;  // the core plot display is on
};

}  // namespace orvix::core
