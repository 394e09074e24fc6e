#include "processor/FStops.h"

namespace orvix::stops {

void ResetStops() {
  FetchStopAddr = NoAddr;
  FetchStopCount = 1;
  FetchStopCtr = 0;
  FetchStopStop = false;
  FetchStopTrace = false;
  AlterStopAddr = NoAddr;
  AlterStopStop = false;
  AlterStopTrace = false;
}

}  // namespace orvix::stops
