#include "processor/FStops.h"

#include "channels/CharCodes.h"

namespace orvix::stops {

namespace {

uint16_t StopAddress(const TStopGroup& G) {
  return static_cast<uint16_t>(codes::OctStrToInt(G.AddrText));
}

void TakeEnabled(TStopGroup& G, bool FromEnabledBox) {
  if (!FromEnabledBox) G.Enabled = true;
}

}  // namespace

void SetupFetchStop(TStopGroup& G, bool FromEnabledBox) {
  FetchStopAddr = StopAddress(G);
  FetchStopCount = 1;
  FetchStopCtr = 0;
  FetchStopStop = G.Stop;
  FetchStopTrace = G.Trace;
  TakeEnabled(G, FromEnabledBox);
  if (!G.Enabled) FetchStopAddr = NoAddr;
}

void SetupAlterStop(TStopGroup& G, bool FromEnabledBox) {
  AlterStopAddr = StopAddress(G);
  AlterStopStop = G.Stop;
  AlterStopTrace = G.Trace;
  TakeEnabled(G, FromEnabledBox);
  if (!G.Enabled) AlterStopAddr = NoAddr;
}

}  // namespace orvix::stops
