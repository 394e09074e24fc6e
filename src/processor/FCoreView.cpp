/*
 * CoreInit sets the core size and the CoreWrap mask that SetCore applies to each address; a store
 * then passes the store stop before it reaches core, and CoreUpdate is told afterwards.
 */
#include "processor/FCoreView.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::core {

void CoreInit(TMachine& M, uint16_t CS) {
  TCoreStorage& S = M.Storage;
  // Whole blocks of 4096 words only: 10000 becomes 8192, which makes CoreWrap 8191.
  CS -= CS % 4096;
  S.CoreSize = CS;
  S.CoreWrap = CS - 1;
  std::fill(std::begin(S.Core), std::end(S.Core), 0);
  if (trace::Recorded(M, trace::TIGEN))
    trace::Trace(M, trace::TIGEN, "Core Size: " + std::to_string(CS) + " words");
  CoreClear(M);
}

void CoreClear(TMachine& M) {
  std::fill(std::begin(M.Storage.Core), std::end(M.Storage.Core), 0);
  Hooks().CoreUpdate(MaxCore);
  Hooks().PlotClear();
}

void SetCore(TMachine& M, TAddr AD, TWord WV) {
  AD &= M.Storage.CoreWrap;
  if (M.Storage.PlotDisp) Hooks().PlotWrite(AD);
  const stops::TStops& St = M.Stops;
  // Compared after wrapping, so a stop at 5 also catches an address that wraps to 5. A match does
  // not hold back the store below.
  if (AD == St.AlterStopAddr) {
    std::string Text =
        "Store to Address " + codes::IntToOct(AD, 5) + " (" + codes::IntToOct(WV, 12) + ")";
    if (St.AlterStopStop) cpu::SetStopPending(M, Text);
    if (St.AlterStopTrace) {
      Hooks().SetTraceOn();
      trace::Trace(M, trace::TIMEM, Text);
    }
  }
  M.Storage.Core[AD] = WV & WD36Mask;
  M.Proc.CorTrcAdr = AD;
  Hooks().CoreUpdate(AD);
}

}  // namespace orvix::core
