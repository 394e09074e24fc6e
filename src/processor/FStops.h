// Process stops: the instruction fetch stop and the store-to-address stop.
#pragma once
#include <cstdint>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::stops {

// The process stops as set; one instance (Stops), the names below refer to its members.
struct TStops {
  uint16_t FetchStopAddr = NoAddr;
  uint16_t FetchStopCount = 1;
  uint16_t FetchStopCtr = 0;
  bool FetchStopStop = false;
  bool FetchStopTrace = false;
  // The instruction count at which a run last stopped at the fetch stop:
  // the next Start executes that instruction instead of stopping again.
  int64_t FetchStoppedAt = -1;
  uint16_t AlterStopAddr = NoAddr;
  bool AlterStopStop = false;
  bool AlterStopTrace = false;
};

inline TStops Stops;
inline uint16_t& FetchStopAddr = Stops.FetchStopAddr;
inline uint16_t& FetchStopCount = Stops.FetchStopCount;
inline uint16_t& FetchStopCtr = Stops.FetchStopCtr;
inline bool& FetchStopStop = Stops.FetchStopStop;
inline bool& FetchStopTrace = Stops.FetchStopTrace;
inline uint16_t& AlterStopAddr = Stops.AlterStopAddr;
inline bool& AlterStopStop = Stops.AlterStopStop;
inline bool& AlterStopTrace = Stops.AlterStopTrace;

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
