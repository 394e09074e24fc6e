// Wait loops made at once: a processor turning in TCOA * while the tape moves
// would otherwise run hundreds of instructions for each word.
#include <algorithm>
#include <cstdint>

#include "channels/XChanDevs.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::cpu {

void SkipIdleTurns(TMachine& M, int64_t Event) {
  TProcessorState& P = M.Proc;
  if (M.Log.TraceRecdFlags != 0 || P.TrapMode || P.XECAddr != NoAddr || (P.SlowMode && P.AutoMode) ||
      M.Stops.FetchStopAddr == P.PrevICtr || Event == INT64_MAX || M.Registry.AnyTrapPending())
    return;
  const int64_t Turn = P.CurInst->Cycles;
  // This turn ends at Cycles + Turn; the turns skipped must all end before
  // Event, so that the turn whose end reaches it is made, and its scan steps
  // the channel, as a step-by-step run would.
  int64_t Turns = (Event - P.Cycles - Turn - 1) / Turn;
  Turns = std::min(Turns, P.InstLimit - P.InstCount - 1);
  if (Turns <= 0) return;
  P.Cycles += Turns * Turn;
  P.InstCount += Turns;
  M.Uses.Count[P.CurInst->Slot] += Turns;
  P.CPULoopCtr = static_cast<uint16_t>(P.CPULoopCtr + Turns);
}

}  // namespace orvix::cpu
