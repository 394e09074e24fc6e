// Operations given a machine object act on that machine alone: its core, its
// stops, its channels and its trace log, never the program's machine.
#include <memory>
#include <string>
#include <type_traits>

#include "channels/XChanDevs.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

class MachineObjectTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    Other = std::make_unique<TMachine>();
    Other->Folders = Machine.Folders;  // its files go into the test's folders too
    for (TMachine* M : {&Machine, Other.get()}) M->Log.TraceRecdFlags = trace::Bit(trace::TIGEN) | trace::Bit(trace::TIMEM);
    Before = Machine.Log.TraceList.size();
  }
  void TearDown() override {
    Other->Registry.Clear();
    MachineTest::TearDown();
  }
  // The entries of M's log, one per line, without their numbers.
  static std::string LogText(const TMachine& M) {
    std::string T;
    for (const auto& E : M.Log.TraceList) T += E.Text.substr(7) + "\n";
    return T;
  }
  void ExpectProgramMachineUntouched() {
    EXPECT_EQ(Machine.Log.TraceList.size(), Before) << LogText(Machine);
    EXPECT_FALSE(Machine.Proc.StopPend);
  }
  std::unique_ptr<TMachine> Other;
  size_t Before = 0;
};

// Its channels, units and registry point back to it, so a machine is neither
// copied nor moved.
static_assert(!std::is_copy_constructible_v<TMachine> && !std::is_move_constructible_v<TMachine> &&
              !std::is_copy_assignable_v<TMachine> && !std::is_move_assignable_v<TMachine>);

TEST_F(MachineObjectTest, AChannelAndItsUnitsBelongToTheMachineThatMadeThem) {
  chan::SetupChnDev(*Other, 2);
  chan::TDevice* Tape = Other->Registry.DefineDevice(01201, chan::DT729);
  EXPECT_EQ(Other->Registry.Channels[1]->Mach, Other.get());
  EXPECT_EQ(&Tape->M, Other.get());
  Other->Registry.Clear();  // a cleared registry still belongs to its machine
  chan::SetupChnDev(*Other, 1);
  EXPECT_EQ(Other->Registry.Channels[1]->Mach, Other.get());
  EXPECT_EQ(&Other->Registry.RdrDev->M, Other.get());
  EXPECT_EQ(Machine.Registry.Channels[1]->Mach, &Machine);
}

TEST_F(MachineObjectTest, CoreAndItsStoreStopAreTheMachinesOwn) {
  core::CoreInit(*Other, 8192);
  Other->Stops.AlterStopAddr = 05;
  Other->Stops.AlterStopStop = true;
  core::SetCore(Machine, 05, 0123);
  core::SetCore(*Other, 05 + 8192, 0777);  // wraps in the smaller core
  EXPECT_EQ(core::GetCore(*Other, 05), 0777);
  EXPECT_EQ(Other->Storage.CoreSize, 8192);
  EXPECT_EQ(Other->Proc.CorTrcAdr, 05);
  EXPECT_TRUE(Other->Proc.StopPend);
  EXPECT_EQ(Other->Proc.StopMesg, "Stopped - Store to Address 00005 (000000000777)");
  EXPECT_EQ(LogText(*Other),
            "Core Size: 8192 words\nStopped - Store to Address 00005 (000000000777)\n");
  EXPECT_EQ(core::GetCore(Machine, 05), 0123);
  EXPECT_EQ(Machine.Storage.CoreSize, 32768);
  ExpectProgramMachineUntouched();
}

TEST_F(MachineObjectTest, ChannelsAreSetUpAndTracedInTheMachineGiven) {
  const uint8_t Channels = Machine.Registry.LastChan;
  chan::SetupChnDev(*Other, 3);
  EXPECT_EQ(Other->Registry.LastChan, 3);
  EXPECT_NE(Other->Registry.RdrDev, nullptr);
  EXPECT_NE(Other->Registry.RdrDev, Machine.Registry.RdrDev);
  EXPECT_EQ(LogText(*Other), "Channel count set to:  3\n");
  EXPECT_EQ(Machine.Registry.LastChan, Channels);
  ExpectProgramMachineUntouched();
}

TEST_F(MachineObjectTest, TheTraceLimitStopsOnlyTheMachineWhoseLogIsFull) {
  Other->Log.StopCount = 1;
  for (int I = 0; I < 3; ++I) trace::Trace(*Other, trace::TIGEN, "entry " + std::to_string(I));
  EXPECT_EQ(LogText(*Other), "entry 0\nentry 1\n");
  EXPECT_TRUE(Other->Log.LimitReached);
  EXPECT_EQ(Other->Proc.StopMesg, "Stopped - Trace limit reached");
  EXPECT_FALSE(Machine.Log.LimitReached);
  ExpectProgramMachineUntouched();
}

}  // namespace
}  // namespace orvix::test
