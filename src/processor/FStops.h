// Process stops: the instruction fetch stop and the store-to-address stop.
#pragma once
#include <cstdint>
#include <string>

#include "machine/Machine.h"
#include "processor/UCPUDefs.h"

namespace orvix::stops {

// One group of the stops window: the Enabled box, the octal address typed
// and which of Stop and Trace is chosen.
struct TStopGroup {
  bool Enabled = false;
  std::string AddrText;
  bool Stop = false;
  bool Trace = true;
};

// A click on a control of the fetch group (FromEnabledBox: the Enabled box
// itself): the fetch stop of S takes the group's settings, its counter
// cleared and its count 1. A click elsewhere in the group ticks Enabled;
// with Enabled clear the stop is off.
void SetupFetchStop(TStops& S, TStopGroup& G, bool FromEnabledBox);
// The same for the store stop (no count).
void SetupAlterStop(TStops& S, TStopGroup& G, bool FromEnabledBox);

}  // namespace orvix::stops
