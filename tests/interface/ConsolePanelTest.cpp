// The console panel's display rules: lamps held after short channel
// activity, the thinned costly updates, the accumulator with its sign, the
// instruction count text.
#include <chrono>
#include <thread>

#include "channels/ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "views/ConsolePanel.h"
#include "session/MachineSetup.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace orvix::console;

class ConsolePanelTest : public MachineTest {};

TEST_F(ConsolePanelTest, AHeldLampDarkensAtOnceFirstThenFiftyUpdatesAfterActivity) {
  THeldLamp L;
  L.Follow(true);
  EXPECT_TRUE(L.Lit);
  L.Follow(false);  // counter 0: dark at once, counter set
  EXPECT_FALSE(L.Lit);
  EXPECT_EQ(L.Ctr, HoldCount);
  L.Follow(true);
  int Lit = 0;
  for (int I = 0; I < 60 && (L.Follow(false), L.Lit); ++I) ++Lit;
  EXPECT_EQ(Lit, HoldCount);  // counted down from 50, then dark
  EXPECT_EQ(L.Ctr, HoldCount);
}

TEST_F(ConsolePanelTest, TheChannelLampsFollowTheDisplayedChannel) {
  SetupSystem(Machine);
  Chan(2).Active = true;
  FollowChannelLamps(Views.Console, Machine);
  EXPECT_FALSE(BIChnAct_Ctr.Lit);  // channel A is shown
  DispChan = 2;
  Chan(2).LchInd = true;
  Chan(2).FEOFInd = true;
  FollowChannelLamps(Views.Console, Machine);
  EXPECT_TRUE(BIChnAct_Ctr.Lit);
  EXPECT_TRUE(BIChnLch_Ctr.Lit);
  EXPECT_FALSE(BIChnTck_Ctr.Lit);
  EXPECT_TRUE(BIChnEOF_Ctr.Lit);
  DispChan = 5;  // no such channel: nothing follows
  FollowChannelLamps(Views.Console, Machine);
  EXPECT_TRUE(BIChnAct_Ctr.Lit);
}

TEST_F(ConsolePanelTest, WhileRunningCountEveryTwentiethCoreViewEveryFortiethUpdate) {
  cpu::CPURunning = true;
  int Counts = 0, Views = 0;
  for (int I = 1; I <= 256; ++I) {
    const TTickDue D = NextTick(Machine);
    Counts += D.InstCount;
    Views += D.CoreView;
    if (I == 20) {
      EXPECT_TRUE(D.InstCount && !D.CoreView);
    }
    if (I == 40) {
      EXPECT_TRUE(D.InstCount && D.CoreView);
    }
  }
  // 20, 40, ..., 240 and the wrap to 0 at the 256th.
  EXPECT_EQ(Counts, 13);
  EXPECT_EQ(Views, 7);
  EXPECT_EQ(TickCtr, 0);
  cpu::CPURunning = false;
}

// When a run stops the panel ends on the machine's final figures: the count
// is due at every update, and the channel lamps show the flags as they are,
// not as held from the activity just before the stop.
TEST_F(ConsolePanelTest, AStoppedMachineShowsItsFinalCountAndChannelState) {
  SetupSystem(Machine);
  cpu::CPURunning = true;
  Chan(1).Active = Chan(1).FEOFInd = true;
  FollowChannelLamps(Views.Console, Machine);
  Chan(1).Active = Chan(1).FEOFInd = false;
  FollowChannelLamps(Views.Console, Machine);  // dark at once, counter set
  Chan(1).Active = Chan(1).FEOFInd = true;
  FollowChannelLamps(Views.Console, Machine);
  Chan(1).Active = Chan(1).FEOFInd = false;
  FollowChannelLamps(Views.Console, Machine);
  EXPECT_TRUE(BIChnAct_Ctr.Lit && BIChnEOF_Ctr.Lit) << "held while the machine runs";
  EXPECT_FALSE(NextTick(Machine).InstCount);
  cpu::CPURunning = false;
  FollowChannelLamps(Views.Console, Machine);
  EXPECT_FALSE(BIChnAct_Ctr.Lit);
  EXPECT_FALSE(BIChnEOF_Ctr.Lit);
  for (int I = 0; I < 3; ++I) EXPECT_TRUE(NextTick(Machine).InstCount);
  Chan(1).FEOFInd = true;
  FollowChannelLamps(Views.Console, Machine);
  EXPECT_TRUE(BIChnEOF_Ctr.Lit) << "a flag still set at the stop stays lit";
}

TEST_F(ConsolePanelTest, TheAccumulatorShowsItsSignLeftmost) {
  cpu::RegAC = 0377777777777;  // P and bits 1-35
  cpu::SgnAC = false;
  EXPECT_EQ(ACDisplayValue(Machine), 0377777777777);
  cpu::SgnAC = true;
  cpu::RegAC = 01000000000001;  // Q and bit 35
  EXPECT_EQ(ACDisplayValue(Machine), 01000000000001 | (TWord(1) << 37));
}

TEST_F(ConsolePanelTest, InstructionCountWithThousandsSeparators) {
  struct {
    int64_t N;
    const char* Text;
  } const Cases[] = {{0, "0"},         {999, "999"},           {1000, "1,000"},
                     {65536002, "65,536,002"}, {-1234, "-1,234"}, {123456789012345, "123,456,789,012,345"}};
  for (const auto& C : Cases) {
    const std::string S = InstCountText(C.N);
    EXPECT_EQ(S.size(), std::max<size_t>(18, std::string(C.Text).size())) << C.N;
    EXPECT_EQ(S.substr(S.find_first_not_of(' ')), C.Text);
  }
}

TEST_F(ConsolePanelTest, MachineTimeInHoursMinutesSecondsAndMilliseconds) {
  struct {
    int64_t Cycles;
    int32_t Model;
    const char* Text;
  } const Cases[] = {{0, 7094, "0:00:00.000"},          {500, 7094, "0:00:00.001"},
                     {3334, 709, "0:00:00.040"},         {1000000000, 7090, "0:36:20.000"},
                     {1800000000, 7094, "1:00:00.000"}, {3000000000, 709, "10:00:00.000"}};
  for (const auto& C : Cases) EXPECT_EQ(MachineTimeText(C.Cycles, C.Model), C.Text) << C.Cycles;
}

TEST_F(ConsolePanelTest, ARunningMachineIsDrawnOnceAFrameAStoppedOneAlways) {
  EXPECT_TRUE(PanelDrawDue(Views.Console, Machine));
  EXPECT_TRUE(PanelDrawDue(Views.Console, Machine));
  cpu::CPURunning = true;
  const auto Start = std::chrono::steady_clock::now();
  const bool First = PanelDrawDue(Views.Console, Machine), Second = PanelDrawDue(Views.Console, Machine);
  if (std::chrono::steady_clock::now() - Start < std::chrono::milliseconds(FrameMs)) {
    EXPECT_FALSE(First && Second);  // the first may fall within the last frame
    EXPECT_FALSE(Second);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(FrameMs + 2));
  EXPECT_TRUE(PanelDrawDue(Views.Console, Machine));
  cpu::CPURunning = false;
  EXPECT_TRUE(PanelDrawDue(Views.Console, Machine));
}

TEST_F(ConsolePanelTest, HexModeTogglesAndAFreshMachineShowsOctal) {
  EXPECT_TRUE(BIHexModeClick(Views.Console));
  EXPECT_FALSE(BIHexModeClick(Views.Console));
  BIHexModeClick(Views.Console);
  BuildMachine(Machine, Views);
  EXPECT_FALSE(HexMode);
}

}  // namespace
}  // namespace orvix::test
