/*
 * Runs short programs from 0100 through the processor's run loop and checks where, when and why it
 * stops. Stops, trap enables and pacing are set before RunFrom, and Resume carries on a stopped
 * run as the Start key does. The outcome is read from the instruction counter, the instruction
 * count and the stop message. A trap of channel A stores its return word at 012 and executes 013;
 * channel B uses 014 and 015. The test hooks and the test host count console refreshes, interface
 * pumps and sleeps.
 */
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

using namespace op;
constexpr int TIXPrefix = 2;

class RunLoopTest : public MachineTest {};

TEST_F(RunLoopTest, FetchStopStopsBeforeTheInstructionAndStartCarriesOnPastIt) {
  Place(0100, {Inst(NOP), Inst(NOP), Inst(HPR)});
  stops::FetchStopAddr = 0101;
  stops::FetchStopStop = true;
  RunFrom(0100);
  EXPECT_EQ(StopMesg, "Stopped - Fetch from Address");
  EXPECT_EQ(InstCtr, 0101);
  EXPECT_EQ(InstCount, 1);
  // The address still matches the stop, so Start has to pass it once; otherwise the run could
  // never leave 0101.
  Resume();
  EXPECT_EQ(StopMesg, "Stopped - Press Start") << "Start executes the instruction it stopped before";
  EXPECT_EQ(InstCount, 3);
}

TEST_F(RunLoopTest, FetchStopStopsAgainAtTheNextArrival) {
  Place(0100, {Inst(NOP), Inst(TRA, 0100)});
  stops::FetchStopAddr = 0101;
  stops::FetchStopStop = true;
  RunFrom(0100);
  EXPECT_EQ(InstCount, 1);
  for (int64_t Pass = 1; Pass <= 3; ++Pass) {
    Resume();
    EXPECT_EQ(StopMesg, "Stopped - Fetch from Address");
    EXPECT_EQ(InstCtr, 0101);
    // Each Start executes the TRA at 0101 and the NOP at 0100 before arriving again, so the count
    // goes 3, 5, 7.
    EXPECT_EQ(InstCount, 1 + 2 * Pass) << "one pass round the loop per Start";
  }
}

TEST_F(RunLoopTest, FetchStopCountsTwicePerArrival) {
  Place(0100, {Inst(NOP), Inst(TRA, 0100)});
  stops::FetchStopAddr = 0100;
  // The counter rises by two at each arrival: 2 at the first, still below 3, and 4 at the second,
  // which stops the run before the NOP is executed again.
  stops::FetchStopCount = 3;
  stops::FetchStopStop = true;
  RunFrom(0100);
  EXPECT_EQ(StopMesg, "Stopped - Fetch from Address");
  EXPECT_EQ(InstCount, 2) << "the stop comes at the second arrival";
  EXPECT_EQ(stops::FetchStopCtr, 4);
}

TEST_F(RunLoopTest, FetchStopSetToTraceSwitchesTracingOn) {
  Place(0100, {Inst(NOP), Inst(HPR)});
  stops::FetchStopAddr = 0101;
  // Without FetchStopStop the match only switches tracing on, and the program runs to its halt.
  stops::FetchStopTrace = true;
  RunFrom(0100);
  EXPECT_EQ(TestHooks.TraceOns, 1);
  EXPECT_EQ(StopMesg, "Stopped - Press Start");
}

TEST_F(RunLoopTest, ChannelTrapStoresTheReturnAndExecutesTheTrapCell) {
  Place(0100, {Inst(NOP), Inst(HPR)});
  Place(015, {Inst(TRA, 0300)});
  Place(0300, {Inst(HPR)});
  chan::TChannel& B = *chan::Channels[2];
  B.EofTrapEnab = true;
  B.SetEOFInd(true);
  B.TrapCtrlInd = true;
  RunFrom(0100);
  // The trap comes after the first NOP, so the return address is 0101; the bit 04000000 beside it
  // tells the trap routine that the cause was an end of file.
  EXPECT_EQ(core::GetCore(Machine, 014), 04000000 | 0101);
  EXPECT_EQ(InstCtr, 0301);
  EXPECT_FALSE(B.FEOFInd);
  EXPECT_FALSE(B.TrapCtrlInd);
}

TEST_F(RunLoopTest, TrapConditionsGiveTheirBitsAndTheLastFoundDecides) {
  struct Row {
    bool Lch, Eof;
    TWord Bit;
  } Rows[] = {{true, false, 01000000}, {false, true, 04000000}, {true, true, 04000000}};
  // With both conditions present the stored word carries the end-of-file bit alone, not the two
  // combined, yet both indicators are cleared.
  for (const Row& R : Rows) {
    Place(0100, {Inst(NOP), Inst(HPR)});
    // A NOP in the trap cell does not transfer, so the program goes on at 0101 and reaches its
    // halt.
    Place(013, {Inst(NOP)});
    chan::TChannel& A = *chan::Channels[1];
    A.TrapCtrlInd = A.LchTrapEnab = A.EofTrapEnab = true;
    A.LchInd = R.Lch;
    A.SetEOFInd(R.Eof);
    trace::TraceRecdFlags = trace::Bit(trace::TICCW);
    RunFrom(0100);
    EXPECT_EQ(core::GetCore(Machine, 012), R.Bit | 0101);
    EXPECT_FALSE(A.LchInd || A.FEOFInd);
    EXPECT_EQ(trace::TraceList.back().Text.substr(7),
              std::string("Channel A Trap (") + (R.Eof ? "EOF" : "CMD") + ") execute at: 00013");
  }
}

TEST_F(RunLoopTest, ATrapHoldsOffEveryOtherUntilTheTrapsAreRestored) {
  // Both channels have an end of file to trap. A's trap turns the trap
  // control off on both; B's waits for the RCT at 0103 and, as after any
  // RCT, for the instruction after it.
  constexpr int RCT = 00760;  // with the address 00014
  // A traps after the NOP at 0100 and stores 0101. B is still held off after the RCT at 0103, and
  // traps once the NOP at 0104 is done, storing 0105. The halt at 0106 leaves the counter at 0107.
  Place(0100, {Inst(NOP), Inst(NOP), Inst(NOP), Inst(RCT, 014), Inst(NOP), Inst(NOP), Inst(HPR)});
  Place(013, {Inst(NOP)});
  Place(015, {Inst(NOP)});
  for (int CI : {1, 2}) {
    chan::Channels[CI]->TrapCtrlInd = chan::Channels[CI]->EofTrapEnab = true;
    chan::Channels[CI]->SetEOFInd(true);
  }
  RunFrom(0100);
  EXPECT_EQ(core::GetCore(Machine, 012), 04000000 | 0101) << "A first";
  EXPECT_EQ(core::GetCore(Machine, 014), 04000000 | 0105) << "B after the RCT and the word after it";
  EXPECT_EQ(InstCtr, 0107);
}

TEST_F(RunLoopTest, FinalChannelDelayHoldsTheTrapForSomeScans) {
  Place(0100, {Inst(NOP), Inst(NOP), Inst(NOP), Inst(NOP), Inst(HPR)});
  Place(015, {Inst(NOP)});
  chan::TChannel& B = *chan::Channels[2];
  B.TrapCtrlInd = B.EofTrapEnab = true;
  B.SetEOFInd(true);
  // Without a delay the trap would store 0101, as in the tests above; two scans held off move it
  // two instructions on, to 0103.
  B.FinalChannelDelay = 2;
  RunFrom(0100);
  EXPECT_EQ(core::GetCore(Machine, 014), 04000000 | 0103);
  EXPECT_EQ(B.FinalChannelDelay, 0);
}

TEST_F(RunLoopTest, AnErrorInAChannelStepIsAChannelCheck) {
  Place(0100, {Inst(NOP), Inst(HPR)});
  // Nothing but the active flag is set here, and the channel's step fails on it. The error must be
  // put down to the channel, not to the processor.
  chan::Channels[1]->Active = true;
  EXPECT_THROW(RunFrom(0100), EEmulatorError);
  EXPECT_TRUE(chan::ChnCheck);
  EXPECT_FALSE(CPUCheck);
  EXPECT_FALSE(CPURunning);
  EXPECT_EQ(trace::TraceList.size(), 1u) << "the message is traced";
}

TEST_F(RunLoopTest, ConsoleCadenceFollowsTheWrappingCounter) {
  Place(0100, {PInst(TIXPrefix, 0100, 1, 1), Inst(HPR)});
  TrueFact = 7;
  for (int Pass = 0; Pass < 2; ++Pass) {  // 32767 TIX and an HPR, twice
    // From 32767 down to 1 takes 32766 transfers and one TIX that falls through. With the halt, a
    // run is 32768 instructions, and two runs make 65536, exactly one turn of the 16-bit counter.
    XegXR[1] = 32767;
    RunFrom(0100);
  }
  EXPECT_EQ(InstCount, 65536);
  EXPECT_EQ(CPULoopCtr, 0) << "the 16-bit counter has wrapped";
  // Refreshes at every multiple of 7 up to 65535, at the wrap to 0, and at the end of both runs.
  EXPECT_EQ(TestHooks.Displays, 65535 / 7 + 1 + 2);
  // The interface is pumped only where the count is also a multiple of 100.
  EXPECT_EQ(TestHost.Pumps, 65535 / 700 + 1);
}

TEST_F(RunLoopTest, TrueFactorOneRefreshesAfterEveryInstruction) {
  Place(0100, {Inst(NOP), Inst(NOP), Inst(NOP), Inst(HPR)});
  TrueFact = 1;
  RunFrom(0100);
  // One refresh for each of the four instructions, the halt included, and one at the end of the
  // run.
  EXPECT_EQ(TestHooks.Displays, 4 + 1);
  EXPECT_EQ(TestHooks.TapeDisplays, 1);
}

TEST_F(RunLoopTest, SlowAutomaticRunningPacesEveryInstruction) {
  Place(0100, {Inst(NOP), Inst(NOP), Inst(HPR)});
  SlowMode = true;
  RunFrom(0100);
  EXPECT_EQ(TestHost.Sleeps, 0) << "slow running needs automatic mode too";
  AutoMode = true;
  RunFrom(0100);
  EXPECT_EQ(TestHost.Sleeps, 3);
}

TEST_F(RunLoopTest, StopRequestEndsTheRunAtTheNextInstruction) {
  Place(0100, {Inst(NOP), Inst(TRA, 0100)});
  SetStopPending(Machine, "Press Start");
  EXPECT_EQ(StopMesg, "Stopped - Press Start");
  // The loop is entered directly, with the running flag set by hand, so that the pending stop is
  // still there when it starts. The program never halts, so the call can return only because of
  // the stop.
  CPURunning = true;
  ProcessCPU(Machine);
  EXPECT_EQ(InstCount, 0) << "nothing is fetched while a stop is pending";
  // The stop is cleared first, so that the channel wait alone must hold the processor back.
  StopPend = false;
  ChanWait = true;
  ProcessCPU(Machine);
  EXPECT_EQ(InstCount, 0) << "nor while the processor waits for a channel";
}

}  // namespace
}  // namespace orvix::test
