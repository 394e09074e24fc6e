#include "processor/FCoreView.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::core {

void CoreInit(uint16_t CS) {
  CS -= CS % 4096;
  CoreSize = CS;
  CoreWrap = CS - 1;
  std::fill(std::begin(Core), std::end(Core), 0);
  if (trace::Recorded(trace::TIGEN))
    trace::Trace(trace::TIGEN, "Core Size: " + std::to_string(CS) + " words");
  CoreClear();
}

void CoreClear() {
  std::fill(std::begin(Core), std::end(Core), 0);
  Hooks().CoreUpdate(MaxCore);
  Hooks().PlotClear();
}

void SetCore(TAddr AD, TWord WV) {
  AD &= CoreWrap;
  if (PlotDisp) Hooks().PlotWrite(AD);
  if (AD == stops::AlterStopAddr) {
    std::string Text =
        "Store to Address " + codes::IntToOct(AD, 5) + " (" + codes::IntToOct(WV, 12) + ")";
    if (stops::AlterStopStop) cpu::SetStopPending(Text);
    if (stops::AlterStopTrace) {
      Hooks().SetTraceOn();
      trace::Trace(trace::TIMEM, Text);
    }
  }
  Core[AD] = WV & WD36Mask;
  cpu::CorTrcAdr = AD;
  Hooks().CoreUpdate(AD);
}

}  // namespace orvix::core
