// The console's machine actions: reset, clear, start and stop, the channel
// stop key, and the sense switches.
#include <functional>

#include "ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "processor/InstrTrace.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

using namespace op;

// A host whose event pump runs what the test asks (an operator's click), and
// that keeps the lengths of its pauses.
class TOperatorHost : public TTestHost {
 public:
  // Called from inside the emulator's own loop, so a test can press a key while a run or a load is
  // still in progress.
  std::function<void()> OnPump;
  std::vector<int> Pauses;
  void ProcessMessages() override {
    ++Pumps;
    if (OnPump) OnPump();
  }
  // Only notes the length and returns at once, so the flash cases can check the pauses without
  // waiting for them.
  void SleepMs(int MS) override { Pauses.push_back(MS); }
};

class TConsoleHooks : public TTestHooks {
 public:
  int ConsoleChanges = 0;
  std::vector<std::pair<int, bool>> Flashes;
  void ConsoleChanged() override { ++ConsoleChanges; }
  void SenseSwitchFlash(int SW, bool Red) override { Flashes.emplace_back(SW, Red); }
};

class ConsoleActionsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetHost(&Operator);
    SetHooks(&Console);
  }
  TOperatorHost Operator;
  TConsoleHooks Console;
};

// Each item is first set to the opposite of its reset value, so an expectation can't pass merely
// because the fixture started out that way.
TEST_F(ConsoleActionsTest, SetupResetsTheMachineAndShowsChannelA) {
  cpu::InstCtr = 0100;
  cpu::OvfInd = true;
  ChnCheck = true;
  console::LoadKeysShown = false;
  console::SenseFlags[2] = true;
  console::SetupSystem(Machine);
  EXPECT_EQ(console::DisplayedChannel(Machine), Channels[1].get());
  EXPECT_EQ(cpu::InstCtr, 0);
  EXPECT_FALSE(cpu::OvfInd);
  EXPECT_FALSE(ChnCheck);
  EXPECT_TRUE(console::LoadKeysShown);
  EXPECT_FALSE(console::SenseFlags[2]);
  EXPECT_EQ(console::StatusText, "Reset complete");
  EXPECT_GT(Console.ConsoleChanges, 0);
  EXPECT_GT(Console.Displays, 0);
}

TEST_F(ConsoleActionsTest, ClearEmptiesCore) {
  core::Core[0777] = 5;
  cpu::MTagMode = true;
  console::BIClearClick(Machine);
  EXPECT_EQ(core::Core[0777], 0);
  EXPECT_FALSE(cpu::MTagMode);
  EXPECT_EQ(console::StatusText, "Clear & Reset complete");
}

// The first run leaves the counter at 0200, the HTR's address and not 0101. The second Start goes
// on from there, executes the HPR and stops one past it, at 0201.
TEST_F(ConsoleActionsTest, StartRunsToAHaltAndResumes) {
  Place(0100, {Inst(HTR, 0200)});
  Place(0200, {Inst(HPR)});
  cpu::SetIC(0100, TCNONE);
  cpu::DispIPtr = 0100;
  console::BIStartClick(Machine);
  EXPECT_EQ(console::StatusText, "Stopped - Press Start");
  EXPECT_EQ(cpu::InstCtr, 0200);  // the HTR's target
  EXPECT_EQ(cpu::DispIPtr, NoAddr);
  EXPECT_FALSE(console::RunLamp || console::StartLamp);
  EXPECT_TRUE(console::RunKeysShown);
  console::BIStartClick(Machine);  // resumes at the HTR's target
  EXPECT_EQ(cpu::InstCtr, 0201);
}

// The program jumps to itself, so the run can end only through the second press. With TrueFact at
// 100 the pump comes after 100 instructions; that one call sets StopPend, and the run ends with
// the count still at 100 and no halt message.
TEST_F(ConsoleActionsTest, StartWhileRunningOnlyAsksForAStop) {
  Place(0100, {Inst(TRA, 0100)});
  cpu::SetIC(0100, TCNONE);
  cpu::TrueFact = 100;
  bool WasRunning = false;
  Operator.OnPump = [&] {
    // Sampled during the pump, because the lamp is off again by the time the outer click returns.
    WasRunning = console::RunLamp && !console::RunKeysShown;
    console::BIStartClick(Machine);  // the operator presses Start again
  };
  console::BIStartClick(Machine);
  EXPECT_TRUE(WasRunning);
  EXPECT_TRUE(cpu::StopPend);
  EXPECT_FALSE(cpu::CPURunning);
  EXPECT_EQ(Operator.Pumps, 1);
  EXPECT_EQ(cpu::InstCount, 100);
  EXPECT_EQ(console::StatusText, "");
  EXPECT_FALSE(console::RunLamp);
}

// A failed run leaves the processor check set, and Start is refused while it stands. Putting a
// good instruction at 0100 is therefore not enough: the count stays at 0 until Reset clears the
// check.
TEST_F(ConsoleActionsTest, RunErrorsAreShownAndStartStaysRefused) {
  Place(0100, {TWord(0000100000000)});  // +0001: no such operation
  cpu::SetIC(0100, TCNONE);
  console::BIStartClick(Machine);
  EXPECT_EQ(console::StatusText, "Invalid OpCode: +0001.00000 at 00100");
  EXPECT_TRUE(cpu::CPUCheck);
  EXPECT_EQ(console::CheckMesg, "Invalid OpCode: +0001.00000 at 00100");
  Place(0100, {Inst(HPR)});
  console::BIStartClick(Machine);
  EXPECT_EQ(cpu::InstCount, 0);
  EXPECT_EQ(console::StatusText, "Invalid OpCode: +0001.00000 at 00100");
  console::BIResetClick(Machine);
  EXPECT_EQ(console::CheckMesg, "");
  // A run that halts leaves no check message.
  cpu::SetIC(0100, TCNONE);
  console::BIStartClick(Machine);
  EXPECT_EQ(cpu::InstCount, 1);
  EXPECT_EQ(console::CheckMesg, "");
  console::BIResetClick(Machine);
  cpu::SetIC(0100, TCNONE);
  // A channel check alone, with no processor check, refuses Start as well.
  ChnCheck = true;
  console::BIStartClick(Machine);
  EXPECT_EQ(cpu::InstCount, 0);
}

// The record's first word is a channel transfer to location 0, where the load puts it, so the
// channel keeps fetching the same command. The load click would not return by itself; the stop has
// to come from the pump during the load.
TEST_F(ConsoleActionsTest, ChannelStopCancelsALoadThatNeverEnds) {
  DefineDevice(01201, DT729);
  WriteBytes(Temp.File("LOOP.BIN"), BinRecord({Ccw(CCTCH, 0, 0), 0, 0}));
  Control(01201, FCOPEN, 0, Temp.File("LOOP.BIN"));
  cpu::TrueFact = 100;
  Operator.OnPump = [] { console::BIChnStopClick(Machine); };
  console::BILoadClick(Machine, console::LoadTapeTag);
  EXPECT_EQ(console::StatusText, "Channel Stop by Operator");
  EXPECT_TRUE(ChnCheck);
  EXPECT_EQ(console::CheckMesg, "Channel Stop by Operator");
  EXPECT_FALSE(console::RunLamp);
  // The processor started at location 1 at once and halted there (HTR 0)
  // while the channel went round.
  EXPECT_EQ(cpu::InstCount, 1);
  // The stop request and the channel check both outlast the load, so Reset has to clear the two
  // together.
  console::BIResetClick(Machine);
  EXPECT_FALSE(ChannelStop || ChnCheck);
  EXPECT_EQ(console::CheckMesg, "");
}

TEST_F(ConsoleActionsTest, ChannelStopKeyActsOnlyWhileAChannelRuns) {
  console::SetupSystem(Machine);
  console::BIChnStopClick(Machine);
  EXPECT_FALSE(ChannelStop);
}

// The select fails before any instruction is executed, hence the count of 0. The run lamp must be
// out although the click ended in an error.
TEST_F(ConsoleActionsTest, LoadFromAReaderWithoutADeck) {
  ExpectError([] { console::BILoadClick(Machine, console::LoadCardTag); },
              "Read Select for device with no file attached: 01321 (RDA)");
  EXPECT_FALSE(console::RunLamp);
  EXPECT_FALSE(console::LoadKeysShown);
  EXPECT_EQ(cpu::InstCount, 0);
}

TEST_F(ConsoleActionsTest, SenseSwitches) {
  console::SetSenseSwitch(Machine, 3, true);
  EXPECT_TRUE(cpu::RegSS[3]);
  console::SetSenseSwitch(Machine, 3, false);
  EXPECT_FALSE(cpu::RegSS[3]);
  // The 7090 has six sense switches, so 7 and 0 are the nearest numbers on either side of the
  // range.
  console::SetSenseSwitch(Machine, 7, true);  // no such switch
  console::SetSenseSwitch(Machine, 0, true);
  EXPECT_FALSE(cpu::RegSS[0]);
}

// A flash is two hook calls, red on and red off, with a pause after each. The first test of a
// switch holds red for 500 ms; later ones flash only under SSAlert, for 25 ms, and only if enough
// instructions have passed since the last test.
TEST_F(ConsoleActionsTest, SenseSwitchFlashesOnItsFirstTestAndWhenAlerted) {
  cpu::InstCount = 1000;
  console::SenseFlash(Machine, 2);
  EXPECT_EQ(Console.Flashes, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));
  EXPECT_EQ(Operator.Pauses, (std::vector<int>{500, 5}));
  EXPECT_EQ(cpu::SWTFCount, 1000);

  cpu::SSAlert = true;
  // The test moves SWTFCount to 1400 even without a flash, so the next gap is measured from here:
  // 2000 - 1400 = 600, not 1000.
  cpu::InstCount = 1400;  // 400 since the last test: no flash
  console::SenseFlash(Machine, 2);
  EXPECT_EQ(Console.Flashes.size(), 2u);
  EXPECT_EQ(cpu::SWTFCount, 1400);

  cpu::InstCount = 2000;  // 600 since the last test: a short flash
  console::SenseFlash(Machine, 2);
  EXPECT_EQ(Console.Flashes.size(), 4u);
  EXPECT_EQ(Operator.Pauses, (std::vector<int>{500, 5, 25, 5}));

  cpu::SSAlert = false;
  // The gap is now 3000, far more than the 600 that flashed before, so it is the missing alert
  // that keeps the switch dark.
  cpu::InstCount = 5000;
  console::SenseFlash(Machine, 2);
  EXPECT_EQ(Console.Flashes.size(), 4u);
  console::BIResetClick(Machine);  // a reset makes the next test a first one again
  console::SenseFlash(Machine, 2);
  EXPECT_EQ(Operator.Pauses.back(), 5);
  EXPECT_EQ(Operator.Pauses[Operator.Pauses.size() - 2], 500);
}

}  // namespace
}  // namespace orvix::test
