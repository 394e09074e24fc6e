// Process stops: the instruction fetch stop and the store-to-address stop.
#pragma once
#include <cstdint>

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

}  // namespace orvix::stops
