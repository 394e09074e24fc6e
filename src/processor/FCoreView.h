// Core storage: the only access to the machine's words.
#pragma once
#include <cstdint>

#include "base/Hooks.h"
#include "machine/Machine.h"
#include "processor/UCPUDefs.h"

namespace orvix::core {

// The machine's core storage; the names below refer to its members.
inline TCoreStorage& Storage = Machine.Storage;
inline TWord (&Core)[MaxCore + 1] = Storage.Core;
inline int32_t& CoreSize = Storage.CoreSize;
inline int32_t& CoreWrap = Storage.CoreWrap;
inline bool& PlotDisp = Storage.PlotDisp;

void CoreInit(uint16_t CS);
void CoreClear();

inline TWord GetCore(TAddr AD) {
  AD &= CoreWrap;
  if (PlotDisp) Hooks().PlotRead(AD);
  return Core[AD] & WD36Mask;
}

void SetCore(TAddr AD, TWord WV);

}  // namespace orvix::core
