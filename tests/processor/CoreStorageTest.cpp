/*
 * Checks core storage, the register setters, the processor model options and the reset by calling
 * them directly, without running a program. Each test sets up the shared machine globals, makes a
 * few calls and compares registers, core, trace marks, stop requests or the interface calls
 * recorded in TestHooks. State carries over from line to line within a test, so the order of
 * stores and mode switches matters.
 */
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;
using core::GetCore;
using core::SetCore;

class CoreStorageTest : public MachineTest {};

TEST_F(CoreStorageTest, AddressesWrapAndWordsAreCutTo36Bits) {
  SetCore(Machine, 32773, 0);
  SetCore(Machine, 32773, 0234567012345);
  EXPECT_EQ(GetCore(Machine, 5), 0234567012345);
  EXPECT_EQ(GetCore(Machine, 32768 + 5), 0234567012345);
  // Forty-eight one bits go in and the low 36 stay; CorTrcAdr then holds the address of this
  // latest store.
  SetCore(Machine, 6, 07777777777777777);
  EXPECT_EQ(core::Core[6], WD36Mask);
  EXPECT_EQ(CorTrcAdr, 6);
}

TEST_F(CoreStorageTest, SettersDoNotMaskButSetCoreDoes) {
  // SetAC and SetMQ keep even bits beyond the register's width, so their callers must cut the
  // value first; SetSI cuts -1 to 36 one bits itself.
  SetAC(07777777777777);
  EXPECT_EQ(RegAC, 07777777777777);
  SetMQ(-1);
  EXPECT_EQ(RegMQ, -1);
  EXPECT_TRUE(RACTrcFlg);
  EXPECT_TRUE(RMQTrcFlg);
  SetSI(-1);
  EXPECT_EQ(RegSI, WD36Mask);
}

TEST_F(CoreStorageTest, CoreInitRoundsDownToWholeModules) {
  core::CoreInit(Machine, 5000);
  EXPECT_EQ(core::CoreSize, 4096);
  EXPECT_EQ(core::CoreWrap, 4095);
  // With 4096 words the wrap mask is 4095, so address 4099 lands on word 3.
  SetCore(Machine, 4096 + 3, 7);
  EXPECT_EQ(GetCore(Machine, 3), 7);
}

TEST_F(CoreStorageTest, StoreStopStoresTheWordAndRequestsTheStop) {
  stops::AlterStopAddr = 0200;
  stops::AlterStopStop = true;
  SetCore(Machine, 0200, 5);
  EXPECT_EQ(GetCore(Machine, 0200), 5);
  EXPECT_TRUE(StopPend);
  EXPECT_EQ(StopMesg, "Stopped - Store to Address 00200 (000000000005)");
}

TEST_F(CoreStorageTest, StoreStopSetToTraceSwitchesTracingOnAndRecordsTheStore) {
  stops::AlterStopAddr = 0200;
  stops::AlterStopTrace = true;
  SetCore(Machine, 0200, 5);
  EXPECT_FALSE(StopPend);
  EXPECT_EQ(TestHooks.TraceOns, 1);
  ASSERT_EQ(trace::TraceList.size(), 1u);
  EXPECT_EQ(trace::TraceList[0].ID, trace::TIMEM);
  EXPECT_EQ(trace::TraceList[0].Text, "000000 Store to Address 00200 (000000000005)");
}

TEST_F(CoreStorageTest, PlotAndCoreViewAreToldOfAccesses) {
  core::PlotDisp = true;
  SetCore(Machine, 7, 1);
  GetCore(Machine, 8);
  EXPECT_EQ(TestHooks.PlotWrites, std::vector<int>{7});
  EXPECT_EQ(TestHooks.PlotReads, std::vector<int>{8});
  EXPECT_EQ(TestHooks.CoreUpdates, std::vector<int>{7});
  core::CoreClear(Machine);
  // 32768 is one above the highest address, so this update cannot be mistaken for a store to a
  // single word.
  EXPECT_EQ(TestHooks.CoreUpdates.back(), 32768);
  EXPECT_EQ(TestHooks.PlotClears, 1);
}

TEST_F(CoreStorageTest, MultipleTagModeOrsTheSelectedRegisters) {
  // Register 3 holds 011, which differs from 3 | 4 = 7, so the result shows which way tag 3 was
  // read.
  XegXR[1] = 3;
  XegXR[2] = 4;
  XegXR[3] = 011;
  MTagMode = false;
  EXPECT_EQ(GetXR(3), 011);
  MTagMode = true;
  EXPECT_EQ(GetXR(3), 7);
  EXPECT_EQ(XegXR[1], 3);  // read, never written
  EXPECT_EQ(XegXR[2], 4);
  EXPECT_EQ(GetXR(0), 0);
  RXRTrcFlg = false;
  GetXR(1);
  EXPECT_FALSE(RXRTrcFlg) << "reading a register keeps the trace mark";
  // Tag 6 is 4 + 2, so registers 2 and 4 are both written and register 1 is left alone; 0177777
  // loses its 16th bit and becomes 077777.
  SetXR(6, 0177777);
  EXPECT_EQ(XegXR[2], 077777);
  EXPECT_EQ(XegXR[4], 077777);
  EXPECT_EQ(XegXR[1], 3);
}

TEST_F(CoreStorageTest, ModelOptionsFollowTheProcessorType) {
  struct Row {
    int Type, Expect;
    bool MTag, FTrp, Nul;
  } Rows[] = {{704, 704, false, false, true},
              {709, 709, true, true, false},
              {7090, 7090, true, true, false},
              {7094, 7094, false, true, false},
              {7095, 7094, false, true, false}};
  for (const Row& R : Rows) {
    CPUType = R.Type;
    // Turned on before each row, so that the last check proves CPUSetOptions turns it off.
    TrapMode = true;
    CPUSetOptions(Machine);
    EXPECT_EQ(CPUType, R.Expect);
    EXPECT_EQ(MTagMode, R.MTag) << R.Type;
    EXPECT_EQ(FTrpMode, R.FTrp) << R.Type;
    EXPECT_EQ(SNulMode, R.Nul) << R.Type;
    EXPECT_EQ(STrpMode, R.Nul) << R.Type;
    EXPECT_EQ(CTrpMode, R.Nul) << R.Type;
    EXPECT_FALSE(TrapMode);
  }
}

TEST_F(CoreStorageTest, ResetClearsRegistersButKeepsIndicatorsSwitchesAndCore) {
  // The state checked below starts out nonzero or on, since a zero after the reset would otherwise
  // prove nothing.
  SetCore(Machine, 100, 42);
  SetAS(5, SA1);
  RegMQ = 6;
  XegXR[4] = 7;
  RegSL[2] = true;
  RegSS[3] = true;
  RegSI = 0123;
  MQOInd = true;
  OvfInd = DvcInd = IOCInd = true;
  InstCount = 99;
  KeysReg = 5;
  stops::FetchStopCtr = 4;
  CPUCheck = true;
  CPUReset(Machine);
  EXPECT_EQ(RegAC, 0);
  EXPECT_FALSE(SgnAC);
  EXPECT_EQ(RegMQ, 0);
  EXPECT_EQ(XegXR[4], 0);
  EXPECT_FALSE(RegSL[2]);
  EXPECT_TRUE(RegSS[3]);
  EXPECT_EQ(RegSI, 0123);
  EXPECT_TRUE(MQOInd);
  EXPECT_FALSE(OvfInd || DvcInd || IOCInd || CPUCheck);
  EXPECT_EQ(InstCount, 0);
  EXPECT_EQ(KeysReg, 0);
  EXPECT_EQ(PrevICtr, NoAddr);
  EXPECT_EQ(stops::FetchStopCtr, 0);
  EXPECT_EQ(GetCore(Machine, 100), 42);
}

}  // namespace
}  // namespace orvix::test
