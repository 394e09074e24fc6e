// Process stops: the instruction fetch stop and the store-to-address stop.
#pragma once
#include <cstdint>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::stops {

inline uint16_t FetchStopAddr = NoAddr;
inline uint16_t FetchStopCount = 1;
inline uint16_t FetchStopCtr = 0;
inline bool FetchStopStop = false;
inline bool FetchStopTrace = false;
inline uint16_t AlterStopAddr = NoAddr;
inline bool AlterStopStop = false;
inline bool AlterStopTrace = false;

// All stops off, as at start-up.
void ResetStops();

// One group of the stops window: the Enabled box, the octal address typed
// and which of Stop and Trace is chosen.
struct TStopGroup {
  bool Enabled = false;
  std::string AddrText;
  bool Stop = false;
  bool Trace = true;
};

// A click on a control of the fetch group (FromEnabledBox: the Enabled box
// itself): the fetch stop takes the group's settings, its counter cleared
// and its count 1. A click elsewhere in the group ticks Enabled; with
// Enabled clear the stop is off.
void SetupFetchStop(TStopGroup& G, bool FromEnabledBox);
// The same for the store stop (no count).
void SetupAlterStop(TStopGroup& G, bool FromEnabledBox);

}  // namespace orvix::stops
