// Core storage: the only access to the machine's words.
#pragma once
#include <cstdint>

#include "base/Hooks.h"
#include "processor/UCPUDefs.h"

namespace orvix::core {

// Core storage and its size; one instance (Storage), the names below refer to its members.
struct TCoreStorage {
  TWord Core[MaxCore + 1] = {};
  int32_t CoreSize = MaxCore;
  int32_t CoreWrap = MaxCore - 1;
  bool PlotDisp = false;  // the core plot display is on
};

inline TCoreStorage Storage;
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
