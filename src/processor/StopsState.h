// The process stops as set.
#pragma once
#include <cstdint>

#include "processor/UCPUDefs.h"

namespace orvix::stops {

// The process stops as set.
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

}  // namespace orvix::stops
