// Core storage: the only access to the machine's words.
#pragma once
#include <cstdint>

#include "interface/Hooks.h"
#include "processor/UCPUDefs.h"

namespace orvix::core {

inline TWord Core[MaxCore + 1] = {};
inline int32_t CoreSize = MaxCore;
inline int32_t CoreWrap = MaxCore - 1;
inline bool PlotDisp = false;  // the core plot display is on

void CoreInit(uint16_t CS);
void CoreClear();

inline TWord GetCore(TAddr AD) {
  AD &= CoreWrap;
  if (PlotDisp) Hooks().PlotRead(AD);
  return Core[AD] & WD36Mask;
}

void SetCore(TAddr AD, TWord WV);

}  // namespace orvix::core
