// A self-loading binary tape brought in by the console's Load Tape: the
// loaded program reads a second record, writes two records and a file mark
// to tape A2, backspaces, rewinds and reads them back, prints a line and halts.
#include "ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

// Operation codes of the program (octal, sign = 04000).
using namespace op;

constexpr TAddr Data = 0100, Back = 0110, Image = 0200, End = 0230;
const std::string PrintText = "ORVIX 7094 TAPE TEST 1";
const TWord D1 = 0123456701234, D2 = 0777000111222, D3 = 0000000000077;

// Core from location 0 to End - 1 as the loader record carries it.
std::vector<TWord> LoaderRecord() {
  std::vector<TWord> C(End, 0);
  C[0] = Ccw(CCIOCD, End - 3, 3);  // the channel goes on with the first word read
  C[1] = Inst(TCOA, 1);            // the processor starts at 1 at once: it
  C[2] = Inst(TRA, 3);             // waits for the channel, as IBM's loaders do
  const TWord Program[] = {
      Inst(RDS, 01221),      // 03 select A1 again, binary
      Inst(RCHA, 040),       // 04 read the second record into Data
      Inst(TCOA, 05),        // 05 wait for channel A
      Inst(WRS, 01222),      // 06 write tape A2, binary
      Inst(RCHA, 041),       // 07 two records
      Inst(TCOA, 010),       // 10
      Inst(HPR),             // 11 the test looks at the image
      Inst(WEF, 01222),      // 12 file mark
      Inst(BSF, 01222),      // 13 back over the mark
      Inst(REW, 01222),      // 14
      Inst(RDS, 01222),      // 15 read both records back
      Inst(RCHA, 043),       // 16
      Inst(TCOA, 017),       // 17
      Inst(RDS, 01222),      // 20 one more read finds the file mark
      Inst(RCHA, 045),       // 21
      Inst(TCOA, 022),       // 22
      Inst(TEFA, 025),       // 23 end of file on channel A?
      Inst(HPR),             // 24 (not reached)
      PInst(1, 026, 1, 1),   // 25 TXI: XR1 counts the end of file
      Inst(WRS, 01361),      // 26 the printer
      Inst(RCHA, 046),       // 27
      Inst(TCOA, 030),       // 30
      Inst(CLA, Back + 1),   // 31 a word read back into the accumulator
      Inst(STO, Back + 4),   // 32
      Inst(HPR),             // 33 done
  };
  std::copy(std::begin(Program), std::end(Program), C.begin() + 3);
  C[040] = Ccw(CCIOCD, 3, Data);
  C[041] = Ccw(CCIORP, 2, Data);
  C[042] = Ccw(CCIOCD, 1, Data + 2);
  C[043] = Ccw(CCIORP, 2, Back);
  C[044] = Ccw(CCIOCD, 1, Back + 2);
  C[045] = Ccw(CCIOCD, 1, Back + 3);
  C[046] = Ccw(CCIOCD, 24, Image);
  const std::vector<TWord> Print = RowBinaryImage(PrintText);
  std::copy(Print.begin(), Print.end(), C.begin() + Image);
  return C;
}

class SelfLoadingTapeTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(01201, DT729);
    DefineDevice(01202, DT729);
    Bytes Image = BinRecord(LoaderRecord());
    Append(Image, BinRecord({D1, D2, D3}));
    WriteBytes(Temp.File("LOADER.BIN"), Image);
    Control(01201, FCOPEN, 0, Temp.File("LOADER.BIN"));
    Control(01202, FCOPEN);  // a scratch tape
    Record({trace::TIDEV, trace::TIGEN});
  }
};

TEST_F(SelfLoadingTapeTest, LoadsRunsWritesReadsBackAndPrints) {
  console::BILoadClick(Machine, console::LoadTapeTag);

  // First stop: the two records written to A2, each word in six odd-parity
  // frames, the record marks, and the end-of-data 0 after the last word.
  EXPECT_EQ(console::StatusText, "Stopped - Press Start");
  EXPECT_EQ(cpu::InstCtr, 012);
  for (TAddr A = 0; A < 3; ++A) EXPECT_EQ(core::Core[Data + A], (std::vector<TWord>{D1, D2, D3}[A]));
  Bytes Expected = BinRecord({D1, D2});
  Append(Expected, BinRecord({D3}));
  Bytes Written = Expected;
  Written.push_back(0);
  EXPECT_EQ(Medium(Tape(01202)), Written);
  EXPECT_EQ(Tape(01202).DataPosn(), 18);

  console::BIStartClick(Machine);

  EXPECT_EQ(console::StatusText, "Stopped - Press Start");
  EXPECT_EQ(cpu::InstCtr, 034);
  EXPECT_TRUE(cpu::SgnAC);
  EXPECT_EQ(cpu::RegAC, D2 & 0377777777777);
  EXPECT_EQ(core::Core[Back + 4], D2);
  EXPECT_FALSE(cpu::CPUCheck);
  EXPECT_FALSE(chan::ChnCheck);
  EXPECT_FALSE(cpu::IOCInd);
  EXPECT_EQ(cpu::XegXR[1], 1);  // TEFA found the end of file
  for (TAddr A = 0; A < 3; ++A) EXPECT_EQ(core::Core[Back + A], core::Core[Data + A]);
  EXPECT_EQ(core::Core[Back + 3], 0);  // the file mark stored nothing
  const TChannel& A = Chan(1);
  EXPECT_FALSE(A.Active);
  EXPECT_FALSE(A.FEOFInd);
  EXPECT_EQ(A.WordReg, 0);
  EXPECT_EQ(A.AddrReg, Image + 24);
  EXPECT_EQ(A.LocnReg, 047);
  EXPECT_EQ(A.CurDevice, LstDev);

  // The mark replaced the end-of-data 0; reading on past the mark found the
  // end of the recorded data and wrote nothing into the image.
  Expected.push_back(codes::FileMark);
  EXPECT_EQ(Medium(Tape(01202)), Expected);
  Control(01202, FCSAVE);
  EXPECT_EQ(ReadBytes(Temp.File("Output/SCRATCH.A2.BIN")), Expected);

  ASSERT_EQ(Machine.PrintOut.Count(), 1u);
  EXPECT_EQ(Machine.PrintOut.GetLines()[0], PrintText + std::string(72 - PrintText.size(), ' '));

  EXPECT_TRUE(HasLine(trace::TIDEV, "Dev   01222 (A2) Backspace File from 19 to 18"));
  for (const std::string& L : TraceOf(trace::TIDEV)) EXPECT_EQ(L.find("Parity Error"), std::string::npos) << L;
  EXPECT_TRUE(HasLine(trace::TIGEN, "Load from device 01221"));
  EXPECT_TRUE(HasLine(trace::TIGEN, "Load Complete. Starting CPU..."));
}

TEST_F(SelfLoadingTapeTest, LoadWithoutTheTapeUnitFailsWithoutStarting) {
  DeleteDevice(01201);
  ExpectError([] { console::BILoadClick(Machine, console::LoadTapeTag); },
              "No device at defined Address=01221");
  EXPECT_EQ(cpu::InstCount, 0);
  EXPECT_FALSE(console::LoadKeysShown);
  console::BIResetClick(Machine);
  EXPECT_TRUE(console::LoadKeysShown);
}

}  // namespace
}  // namespace orvix::test
