// Channel traps: command, tape-check and end-of-file conditions, the trap
// inhibit after ENB and XEC, the final channel delay, and one trap holding
// off the others until RCT.
#include "ChannelTestSupport.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

using namespace op;
constexpr TWord CMDBit = 01000000, TCKBit = 02000000, EOFBit = 04000000;

class ChannelTrapTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(01201, DT729);
    DefineDevice(02201, DT729);
    Bytes Image = BinRecord({1, 2});
    Image.push_back(codes::FileMark);
    WriteBytes(Temp.File("A.BIN"), Image);
    Control(01201, FCOPEN, 0, Temp.File("A.BIN"));
    Control(02201, FCOPEN, 0, Temp.File("A.BIN"));
    // Trap handlers: channel A at 13, B at 15 go to 400, which halts.
    Place(012, {0, Inst(TRA, 0400), 0, Inst(TRA, 0400)});
    Place(0400, {Inst(HPR)});
    // Straight-line NOPs to be interrupted.
    for (TAddr A = 0110; A < 0140; ++A) core::Core[A] = Inst(NOP);
  }
};

TEST_F(ChannelTrapTest, EndOfFileTrapOnChannelB) {
  Record({trace::TICCW});
  core::Core[0300] = 2;  // CMD/EOF traps for B
  Place(0200, {Ccw(CCIOCP, 3, 0210)});
  // RCHB resets B's traps, so ENB comes after it; the program waits at 0250
  // while the tape moves.
  Place(0100, {Inst(RDS, 02221), Inst(RCHB, 0200), Inst(ENB, 0300), Inst(TRA, 0250)});
  Place(0250, {Inst(TRA, 0250)});
  RunFrom(0100);
  EXPECT_EQ(core::Core[014], EOFBit | 0250);
  EXPECT_EQ(cpu::InstCtr, 0401);
  EXPECT_FALSE(Chan(2).FEOFInd);
  EXPECT_FALSE(Chan(2).TrapCtrlInd);
  EXPECT_TRUE(HasLine(trace::TICCW, "Channel B Trap (EOF) execute at: 00015"));
}

TEST_F(ChannelTrapTest, CommandTrapNeedsTrapControl) {
  core::Core[0300] = 1;
  Place(0200, {Ccw(CCIORT, 1, 0210)});
  Place(0100, {Inst(RDS, 01221), Inst(RCHA, 0200), Inst(ENB, 0300), Inst(TRA, 0250)});
  Place(0250, {Inst(TRA, 0250)});
  RunFrom(0100);
  EXPECT_EQ(core::Core[012], CMDBit | 0250);
  EXPECT_FALSE(Chan(1).LchInd);
  EXPECT_FALSE(Chan(1).TrapCtrlInd);

  // Without trap control the command indicator stays and nothing traps.
  core::Core[012] = 0;
  Chan(1).LchInd = true;
  RunFrom(0110);
  EXPECT_EQ(core::Core[012], 0);
  EXPECT_TRUE(Chan(1).LchInd);
}

TEST_F(ChannelTrapTest, TapeCheckTrapAndTheOrderOfIndicators) {
  TChannel& A = Chan(1);
  A.TrapCtrlInd = A.TckTrapEnab = true;
  A.TckInd = true;
  A.LchInd = true;  // cleared too, though the tape check decides the text
  RunFrom(0110);
  EXPECT_EQ(core::Core[012], TCKBit | 0111);
  EXPECT_FALSE(A.TckInd || A.LchInd);
}

TEST_F(ChannelTrapTest, NoTrapInTheScanAfterAnExecute) {
  TChannel& A = Chan(1);
  A.TrapCtrlInd = A.EofTrapEnab = true;
  A.SetEOFInd(true);
  Place(0100, {Inst(XEC, 0110), Inst(NOP), Inst(NOP)});
  RunFrom(0100);
  EXPECT_EQ(core::Core[012], EOFBit | 0102);
}

TEST_F(ChannelTrapTest, FinalChannelDelayPutsTheTrapOff) {
  TChannel& A = Chan(1);
  A.TrapCtrlInd = A.EofTrapEnab = true;
  A.SetEOFInd(true);
  A.FinalChannelDelay = 2;
  RunFrom(0110);
  EXPECT_EQ(core::Core[012], EOFBit | 0113);
  EXPECT_EQ(A.FinalChannelDelay, 0);
}

TEST_F(ChannelTrapTest, TrapInhibitHoldsWhilePending) {
  TChannel& A = Chan(1);
  A.TrapCtrlInd = A.EofTrapEnab = true;
  A.SetEOFInd(true);
  cpu::TrapInhib = true;
  RunFrom(0110);
  EXPECT_EQ(core::Core[012], EOFBit | 0112);  // one scan held off
}

TEST_F(ChannelTrapTest, OneTrapHoldsOffTheOthersUntilRestoreChannelTraps) {
  // A's handler goes on with the interrupted program; B's trap waits for
  // the RCT at 0114 and the instruction after it.
  constexpr int RCT = 0760;  // with the address 00014
  Place(013, {Inst(NOP)});
  Place(015, {Inst(NOP)});
  Place(0114, {Inst(RCT, 014)});
  Place(0130, {Inst(HPR)});
  for (int CN : {1, 2}) {
    Chan(CN).TrapCtrlInd = Chan(CN).EofTrapEnab = true;
    Chan(CN).SetEOFInd(true);
  }
  RunFrom(0110);
  EXPECT_EQ(core::Core[012], EOFBit | 0111);
  EXPECT_EQ(core::Core[014], EOFBit | 0116);
  EXPECT_EQ(cpu::InstCtr, 0131);
}

TEST_F(ChannelTrapTest, RestoreChannelTrapsKeepsTheEnables) {
  constexpr int RCT = 0760;
  core::Core[0300] = 2;  // CMD/EOF traps for B only
  Place(0100, {Inst(ENB, 0300), Inst(RCT, 014), Inst(NOP), Inst(NOP), Inst(HPR)});
  Chan(1).SetEOFInd(true);
  Chan(2).SetEOFInd(true);
  Place(015, {Inst(NOP)});
  RunFrom(0100);
  EXPECT_EQ(core::Core[012], 0) << "A is not enabled";
  EXPECT_NE(core::Core[014], 0) << "B traps";
  EXPECT_TRUE(Chan(2).EofTrapEnab);
}

}  // namespace
}  // namespace orvix::test
