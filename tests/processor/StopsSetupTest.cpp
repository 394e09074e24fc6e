// The stops window's set-up of the fetch and store stops from its controls,
// and the stops it sets up acting in a run.
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::stops;

class StopsSetupTest : public MachineTest {};

TEST_F(StopsSetupTest, AClickOutsideEnabledTicksItAndSetsTheStopUp) {
  TStopGroup G;
  G.AddrText = "144";
  G.Stop = true;
  G.Trace = false;
  FetchStopCtr = 7;
  FetchStopCount = 3;
  SetupFetchStop(Machine.Stops, G, false);
  EXPECT_TRUE(G.Enabled);
  EXPECT_EQ(FetchStopAddr, 0144);
  EXPECT_EQ(FetchStopCount, 1);
  EXPECT_EQ(FetchStopCtr, 0);
  EXPECT_TRUE(FetchStopStop);
  EXPECT_FALSE(FetchStopTrace);
}

TEST_F(StopsSetupTest, UncheckingEnabledTurnsTheStopOff) {
  TStopGroup G;
  G.AddrText = "144";
  SetupFetchStop(Machine.Stops, G, false);
  G.Enabled = false;  // the operator unticks the box
  SetupFetchStop(Machine.Stops, G, true);
  EXPECT_FALSE(G.Enabled);
  EXPECT_EQ(FetchStopAddr, NoAddr);
  EXPECT_TRUE(FetchStopTrace);  // the choice is kept for the next time
}

TEST_F(StopsSetupTest, AnEmptyAddressWatchesAddressZero) {
  TStopGroup G;
  G.Enabled = true;
  SetupFetchStop(Machine.Stops, G, true);
  EXPECT_EQ(FetchStopAddr, 0);
  TStopGroup A;
  A.Enabled = true;
  SetupAlterStop(Machine.Stops, A, true);
  EXPECT_EQ(AlterStopAddr, 0);
}

TEST_F(StopsSetupTest, AddressesAreCutToSixteenBits) {
  TStopGroup G;
  G.AddrText = "377777";  // 0x1FFFF
  SetupAlterStop(Machine.Stops, G, false);
  EXPECT_EQ(AlterStopAddr, 0177777);
}

TEST_F(StopsSetupTest, TheStoreStopTakesItsGroup) {
  TStopGroup G;
  G.AddrText = "200";
  G.Stop = true;
  G.Trace = true;
  SetupAlterStop(Machine.Stops, G, false);
  EXPECT_TRUE(G.Enabled);
  EXPECT_EQ(AlterStopAddr, 0200);
  EXPECT_TRUE(AlterStopStop);
  EXPECT_TRUE(AlterStopTrace);
  G.Enabled = false;
  SetupAlterStop(Machine.Stops, G, true);
  EXPECT_EQ(AlterStopAddr, NoAddr);
}

TEST_F(StopsSetupTest, AStopSetUpHereStopsTheRun) {
  // 100 AXT 3,1; 101 STZ 200; 102 TIX 101,1,1; 103 HPR
  Place(0100, {Inst(0774, 3, 1), Inst(0600, 0200), PInst(2, 0101, 1, 1), Inst(0420)});
  TStopGroup G;
  G.AddrText = "200";
  G.Stop = true;
  G.Trace = false;
  SetupAlterStop(Machine.Stops, G, false);
  RunFrom(0100);
  EXPECT_EQ(cpu::StopMesg, "Stopped - Store to Address 00200 (000000000000)");
  EXPECT_EQ(cpu::InstCtr, 0102);
}

}  // namespace
}  // namespace orvix::test
