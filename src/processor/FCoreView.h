// Core storage: the only access to the machine's words.
#pragma once
#include <cstdint>

#include "base/Hooks.h"
#include "machine/Machine.h"
#include "processor/UCPUDefs.h"

namespace orvix::core {

// Core of M cleared, its size CS rounded down to a multiple of 4096 words.
void CoreInit(TMachine& M, uint16_t CS);
void CoreClear(TMachine& M);

inline TWord GetCore(const TMachine& M, TAddr AD) {
  AD &= M.Storage.CoreWrap;
  if (M.Storage.PlotDisp) Hooks().PlotRead(AD);
  return M.Storage.Core[AD] & WD36Mask;
}

// A store of WV at AD in M: the store stop watches it, the trace shows it.
void SetCore(TMachine& M, TAddr AD, TWord WV);

}  // namespace orvix::core
