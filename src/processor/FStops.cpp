/*
 * Copies a group's settings into the machine's stops: the typed octal address is converted first,
 * and Enabled decides last whether it stays in force.
 */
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

void SetupFetchStop(TStops& S, TStopGroup& G, bool FromEnabledBox) {
  S.FetchStopAddr = StopAddress(G);
  S.FetchStopCount = 1;
  S.FetchStopCtr = 0;
  S.FetchStopStop = G.Stop;
  S.FetchStopTrace = G.Trace;
  TakeEnabled(G, FromEnabledBox);
  // Tested after TakeEnabled, so only a click on the Enabled box can leave the stop off; NoAddr
  // lies one past the last address and matches no location.
  if (!G.Enabled) S.FetchStopAddr = NoAddr;
}

void SetupAlterStop(TStops& S, TStopGroup& G, bool FromEnabledBox) {
  S.AlterStopAddr = StopAddress(G);
  S.AlterStopStop = G.Stop;
  S.AlterStopTrace = G.Trace;
  TakeEnabled(G, FromEnabledBox);
  if (!G.Enabled) S.AlterStopAddr = NoAddr;
}

}  // namespace orvix::stops
