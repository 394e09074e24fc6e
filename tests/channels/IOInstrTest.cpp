// The input/output instructions, run by the processor's run loop.
#include "ChannelTestSupport.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

// Operation codes (octal, sign = 04000) and the long-form addresses.
using namespace op;
// These go in the address part of a LONG instruction and choose its operation.
constexpr TAddr BTTA = 01000, IOT = 00005, RDCA = 01352;
// A1 and A1Bin are the same drive, 020 apart: the first selects it in BCD mode, the second in
// binary.
constexpr uint16_t A1 = 01201, A1Bin = 01221, B1Bin = 02221;

// Adds D to index register Tag and goes to Y. Put after a test that skips when its indicator is
// off, and aimed at the word following itself, it leaves a 1 in its register only if the indicator
// was on; both paths then meet again.
TWord TXI(TAddr Y, int Tag, int D) { return PInst(1, Y, Tag, D); }

// The run loop moves the processor program and the channel commands together. A halt leaves
// InstCtr one past the HPR that was reached, which is how many of the tests tell the path taken.
// Drive A1 holds the records 1 2 3 and 4 5, the drive on channel B the single word 7.
class IOInstrTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(A1, DT729);
    DefineDevice(02201, DT729);
    Mount(A1, {{1, 2, 3}, {4, 5}});
    Mount(02201, {{7}});
  }
  void Mount(uint16_t DA, const std::vector<std::vector<TWord>>& Records) {
    Bytes Image;
    for (const auto& R : Records) Append(Image, BinRecord(R));
    // The unit number goes into the name in decimal (01201 gives T641.BIN), so the two drives have
    // separate files.
    const std::string FN = Temp.File("T" + std::to_string(DA) + ".BIN");
    WriteBytes(FN, Image);
    Control(DA, FCOPEN, 0, FN);
  }
  // Runs the words placed at 0 and expects a halt.
  void Run(std::initializer_list<TWord> Program) {
    Place(0, Program);
    RunFrom(0);
    EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
  }
};

TEST_F(IOInstrTest, TheAddressUsedChoosesBinaryOrBcdMode) {
  Run({Inst(RDS, A1Bin), Inst(HPR)});
  EXPECT_TRUE(Tape(A1).FBinMode);
  EXPECT_TRUE(Tape(A1).BinModeAtLastReadOrWriteSelect);
  EXPECT_EQ(CurChanNum, 1);
  Run({Inst(RDS, A1), Inst(HPR)});
  EXPECT_FALSE(Tape(A1).FBinMode);
  EXPECT_EQ(Chan(1).CurDevice, &Unit(A1));
}

TEST_F(IOInstrTest, ChannelTestsOfAChannelTheMachineLacksFindItIdle) {
  // Channels A and B only: C is never in operation and has no indicator on.
  const struct {
    const char* Name;
    int Op;
    bool Transfers;
  } Cases[] = {{"TCOC", 0062, false}, {"TCNC", 04062, true}, {"TRCC", 0024, false}, {"TEFC", 0031, false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    cpu::CPUReset(Machine);
    Place(0100, {Inst(HPR)});
    Run({Inst(C.Op, 0100), Inst(HPR)});
    EXPECT_FALSE(cpu::CPUCheck);
    // A transfer taken reaches the HPR at 0100 and leaves 0101; one not taken falls to the HPR at
    // 1 and leaves 2.
    EXPECT_EQ(cpu::InstCtr, C.Transfers ? 0101 : 2);
  }
}

TEST_F(IOInstrTest, ReadSelectOnABusyChannelRepeatsItself) {
  Place(0100, {Ccw(CCIOCD, 3, 0200)});
  // The second RDS comes while the IOCD is still moving record 1, so it has to wait until all
  // three words are in core.
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(RDS, A1Bin), Inst(HPR)});
  EXPECT_EQ(cpu::InstCount, 4);  // the second RDS held the processor, executed once
  EXPECT_EQ(core::Core[0202], 3);
  EXPECT_EQ(cpu::InstCtr, 4);
}

TEST_F(IOInstrTest, ResetAndLoadAfterASelectOnAnotherChannelIsAnIOCheck) {
  Place(0100, {Ccw(CCIOCD, 1, 0200)});
  // The latest select is on B when RCHA starts A, and that sets the I/O check. Each IOT skips the
  // TXI after it when the indicator is off.
  Run({Inst(RDS, A1Bin), Inst(RDS, B1Bin), Inst(RCHA, 0100), Inst(LONG, IOT), TXI(5, 1, 1),
       Inst(LONG, IOT), TXI(7, 2, 1), Inst(HPR)});
  EXPECT_EQ(core::Core[0200], 1);  // channel A was started all the same
  EXPECT_EQ(cpu::XegXR[1], 1);     // the first IOT found the indicator on
  EXPECT_EQ(cpu::XegXR[2], 0);     // and turned it off
  EXPECT_FALSE(cpu::IOCInd);
}

TEST_F(IOInstrTest, LoadChannelWaitsForTheRunningCommand) {
  Place(0100, {Ccw(CCIOCT, 1, 0200)});
  Place(0110, {Ccw(CCIOCD, 2, 0201)});
  // The first LCHA starts the idle channel. The second waits for the one-word IOCT to end, and its
  // IOCD then takes the other two words of the same record.
  Run({Inst(RDS, A1Bin), Inst(LCHA, 0100), Inst(LCHA, 0110), Inst(HPR)});
  EXPECT_EQ(cpu::InstCount, 4);  // nothing was fetched while the load-channel waited
  EXPECT_FALSE(cpu::ChanWait);
  EXPECT_EQ(std::vector<TWord>(core::Core + 0200, core::Core + 0203), (std::vector<TWord>{1, 2, 3}));
  EXPECT_FALSE(Chan(1).LchInd);
}

TEST_F(IOInstrTest, StoreChannel) {
  // A value other than zero shows that the SCHA of an unused channel really stores a zero.
  core::Core[0300] = 7;
  Run({Inst(SCHA, 0300), Inst(HPR)});
  EXPECT_EQ(core::Core[0300], 0);
  Place(0100, {Ccw(CCIOCP, 2, 0200), Ccw(CCIOCD, 1, 0202)});
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(SCHA, 0300), Inst(HPR)});
  // The IOCD is used up: count 0 and address 0202 + 1. The location, one past the command at 0101,
  // goes in the bits where a command word has its count, which is why Ccw is given 0 there.
  EXPECT_EQ(core::Core[0300], Ccw(CCIOCD, 0, 0203) | (TWord(0102) << 18));
}

TEST_F(IOInstrTest, EndOfFileTransferTurnsTheIndicatorOff) {
  Chan(1).SetEOFInd(true);
  // The first TEFA goes to 2 and clears the indicator, so the second falls through to the HPR at
  // 3. Had the indicator stayed on, InstCtr would be 5.
  Run({Inst(TEFA, 2), Inst(HPR), Inst(TEFA, 4), Inst(HPR), Inst(HPR)});
  EXPECT_EQ(cpu::InstCtr, 4);
  EXPECT_FALSE(Chan(1).FEOFInd);
}

TEST_F(IOInstrTest, ChannelTransfersAndTheirZeroAddress) {
  Place(0100, {Ccw(CCIOCD, 1, 0200)});
  // TCOA 3 waits while A is busy; TCNA transfers once A is idle.
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(TCNA, 5), Inst(HPR), Inst(HPR)});
  EXPECT_EQ(cpu::InstCtr, 6);
  // TCOA 0 while A is busy transfers to location 0 like any other address.
  Place(0, {Inst(HPR)});
  // The program sits at 0300 because location 0 is now the target; the HPR there leaves InstCtr at
  // 1.
  Place(0300, {Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 0), Inst(HPR)});
  RunFrom(0300);
  EXPECT_EQ(cpu::InstCtr, 1);
  Chan(1).TckInd = true;
  Run({Inst(TRCA, 2), Inst(HPR), Inst(TRCA, 4), Inst(HPR), Inst(HPR)});
  EXPECT_EQ(cpu::InstCtr, 4);
  EXPECT_FALSE(Chan(1).TckInd);
}

TEST_F(IOInstrTest, ChannelTransferInTrapMode) {
  cpu::TrapMode = true;
  // The ones above the address part show that trapping replaces only the address. The processor
  // goes to location 1 instead of 0200.
  core::Core[0] = 0777777700000;
  Place(1, {Inst(HPR)});
  Place(0100, {Inst(TCOA, 0200), Inst(TCNA, 0200)});
  RunFrom(0100);
  EXPECT_EQ(core::Core[0], 0777777700101);  // the address of the TCNA that was taken
  EXPECT_EQ(cpu::InstCtr, 2);
}

TEST_F(IOInstrTest, BeginningOfTapeAfterARewind) {
  // The first BTTA finds the indicator on and turns it off, so only the first TXI is executed.
  Run({Inst(REW, A1), Inst(LONG, BTTA), TXI(3, 1, 1), Inst(LONG, BTTA), TXI(5, 2, 1), Inst(HPR)});
  EXPECT_EQ(cpu::XegXR[1], 1);
  EXPECT_EQ(cpu::XegXR[2], 0);
  EXPECT_FALSE(Chan(1).BotInd);
}

TEST_F(IOInstrTest, TapeMotionInstructions) {
  Record({trace::TIDEV});
  Place(0100, {Ccw(CCIOCD, 3, 0200)});
  // Read the first record, backspace it, read it again; SDN and a BSR of
  // the card reader change nothing.
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(BSR, A1Bin), Inst(SDN, A1Bin),
       Inst(BSR, 01321), Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 010), Inst(HPR)});
  EXPECT_EQ(core::Core[0202], 3);
  // Three words end at 18, and one frame of look-ahead makes 19. This is what shows the second
  // reading began at 0 again, since core would hold the 3 from the first.
  EXPECT_EQ(Tape(A1).DataPosn(), 19);
  EXPECT_TRUE(HasLine(trace::TIDEV, "Dev   01221 (A1) Backspace Record from 18 to 0"));
  EXPECT_TRUE(HasLine(trace::TIDEV, "Dev   01221 (A1) Set Density at 0"));
}

TEST_F(IOInstrTest, ResetDataChannelStopsItsProgram) {
  core::Core[0200] = 7;
  Place(0100, {Ccw(CCIOCD, 1, 0200)});
  // The reset comes before the first word is stored, so the 7 set above survives.
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(LONG, RDCA), Inst(HPR)});
  EXPECT_FALSE(Chan(1).Active);
  EXPECT_EQ(Chan(1).LocnReg, 0);
  EXPECT_EQ(core::Core[0200], 7);
}

TEST_F(IOInstrTest, EnableChannelTraps) {
  Record({trace::TICCW});
  // Channel A is the lowest bit of each half and B the next. The right half, 1, enables command
  // and end-of-file traps for A; the left half, 3, enables tape check traps for both.
  core::Core[0300] = 0000003000001;
  Run({Inst(ENB, 0300), Inst(HPR)});
  const TChannel& A = Chan(1);
  const TChannel& B = Chan(2);
  EXPECT_TRUE(A.TrapCtrlInd && B.TrapCtrlInd);
  EXPECT_TRUE(A.LchTrapEnab && A.EofTrapEnab && A.TckTrapEnab);
  EXPECT_FALSE(B.LchTrapEnab || B.EofTrapEnab);
  EXPECT_TRUE(B.TckTrapEnab);
  EXPECT_TRUE(HasLine(trace::TICCW, "[000003000001] Channel Traps set to: CMD/EOF=A Tape Check=AB"));
}

TEST_F(IOInstrTest, InstructionErrors) {
  // The selects fail at different stages: 00201 has channel 0, 03201 names a channel not
  // installed, and 01207 is on channel A but has no unit defined.
  const struct {
    TWord Word;
    std::string Message;
  } Cases[] = {
      {Inst(RUN, A1), "Unhandled instruction at addr 00000: RUN  - Rewind and Unload device=@@@@@"},
      {Inst(RDS, 00201), "Invalid channel number: 0 used at addr 00000: RDS  - Read Select device=@@@@@"},
      {Inst(RCHC, 0100), "I/O instruction for for uninstalled Channel: C"},
      {Inst(WRS, 03201), "I/O instruction for for uninstalled Channel: C"},
      {Inst(RDS, 01207), "No device at defined Address=01207"},
  };
  for (const auto& C : Cases) {
    // The case before left CPUCheck on, so it is cleared here for the check below to mean
    // something.
    cpu::CPUReset(Machine);
    Place(0, {C.Word});
    ExpectError([] { RunFrom(0); }, C.Message);
    EXPECT_TRUE(cpu::CPUCheck);
  }
}

TEST_F(IOInstrTest, ChannelBIsAddressedByItsOwnInstructions) {
  Place(0100, {Ccw(CCIOCD, 1, 0200)});
  // The select and the RCHB are both on B, so no I/O check arises.
  Run({Inst(RDS, B1Bin), Inst(RCHB, 0100), Inst(TCOB, 2), Inst(HPR)});
  EXPECT_EQ(core::Core[0200], 7);
  EXPECT_EQ(cpu::InstCtr, 4);
  EXPECT_FALSE(cpu::IOCInd);
}

}  // namespace
}  // namespace orvix::test
