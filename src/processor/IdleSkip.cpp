// Wait loops made at once: a processor turning in TCOA * while the tape moves
// would otherwise run hundreds of instructions for each word.
#include <algorithm>
#include <cstdint>

#include "channels/XChanDevs.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::cpu {

void SkipIdleTurns(int64_t Event) {
  if (trace::TraceRecdFlags != 0 || TrapMode || XECAddr != NoAddr || (SlowMode && AutoMode) ||
      stops::FetchStopAddr == PrevICtr || Event == INT64_MAX || chan::AnyTrapPending())
    return;
  const int64_t Turn = CurInst->Cycles;
  // This turn ends at Cycles + Turn; the turns skipped must all end before
  // Event, so that the turn whose end reaches it is made, and its scan steps
  // the channel, as a step-by-step run would.
  int64_t Turns = (Event - Cycles - Turn - 1) / Turn;
  Turns = std::min(Turns, InstLimit - InstCount - 1);
  if (Turns <= 0) return;
  Cycles += Turns * Turn;
  InstCount += Turns;
  itab::UseCount(*CurInst) += Turns;
  CPULoopCtr = static_cast<uint16_t>(CPULoopCtr + Turns);
}

}  // namespace orvix::cpu
