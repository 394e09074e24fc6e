// The line printer: row-binary print images to 72-character lines, the
// printed page and its print file.
#include "ChannelTestSupport.h"
#include "base/FileIO.h"
#include "channels/PrintOut.h"
#include "processor/XCPU.h"

namespace orvix::test {
namespace {

using namespace chan;

// Both addresses lead to one printer: what is printed through 01362 is checked below on the unit
// at 01361.
constexpr uint16_t LST = 01361, LSTBin = 01362;

// Drives the printer as a channel program would: image words go into core, channel 1 runs one
// command over them, and the tests read the page in Machine.PrintOut. A line takes 24 words, two
// for each of the twelve rows.
class PrinterTest : public MachineTest {
 protected:
  // A write select through DA and Words written under one IOCD.
  void Print(uint16_t DA, const std::vector<TWord>& Words) {
    // The select comes before the transfer because it also starts a fresh image; a half-filled one
    // left by an earlier call is dropped here.
    Chan(1).SelectDevice(GetDeviceRef(DA, true), true);
    for (size_t I = 0; I < Words.size(); ++I) core::Core[01000 + I] = Words[I];
    // The count follows the vector, so 12 words give half an image, 24 one line and 48 two lines
    // under a single select.
    StartProgram(1, 0100, {Ccw(CCIOCD, int(Words.size()), 01000)});
    RunChannel(1);
  }
  // Pads to the full 72 columns the page stores. Text may hold at most 72 characters, since the
  // subtraction is unsigned.
  static std::string Line(const std::string& Text) { return Text + std::string(72 - Text.size(), ' '); }
};

TEST_F(PrinterTest, ImagesToLines) {
  std::vector<TWord> Zeros(24, 0);
  std::vector<TWord> RowZero(24, 0);
  // Rows run from 9 down to 0, then 11 and 12, two words each, so row 0 starts at index 18. The
  // top bit of the left word is column 1, that of the right word column 37.
  RowZero[18] = RowZero[19] = 0400000000000;  // words 19 and 20: row 0, columns 1 and 37
  std::vector<TWord> LetterA(24, 0);
  LetterA[22] = LetterA[16] = 0400000000000;  // words 23 and 17: rows 12 and 1 of column 1
  std::vector<TWord> TwoEight(24, 0);
  // The punches add up: 2 + 8 = 10, which is 12 in octal.
  TwoEight[14] = TwoEight[2] = 0400000000000;  // rows 2 and 8: code 12 prints as 0
  const struct {
    std::vector<TWord> Image;
    std::string Text;
  } Cases[] = {
      {Zeros, Line("")},
      {RowZero, Line("0" + std::string(35, ' ') + "0")},
      {LetterA, Line("A")},
      {TwoEight, Line("0")},
      {RowBinaryImage("PRINT 123 ABC XYZ-+"), Line("PRINT 123 ABC XYZ-+")},
  };
  for (const auto& C : Cases) {
    Machine.PrintOut.Clear();
    Print(LST, C.Image);
    ASSERT_EQ(Machine.PrintOut.Count(), 1u);
    EXPECT_EQ(Machine.PrintOut.GetLines()[0], C.Text);
  }
}

TEST_F(PrinterTest, HalfAnImageIsDiscardedByTheNextSelect) {
  const std::vector<TWord> Image = RowBinaryImage("WHOLE");
  // Twelve words cover rows 9 to 4, so no line can be printed yet.
  Print(LST, std::vector<TWord>(Image.begin(), Image.begin() + 12));
  EXPECT_TRUE(Machine.PrintOut.Empty());
  Print(LST, Image);
  ASSERT_EQ(Machine.PrintOut.Count(), 1u);
  EXPECT_EQ(Machine.PrintOut.GetLines()[0], Line("WHOLE"));
}

TEST_F(PrinterTest, TwoImagesInOneSelectPrintTwoLines) {
  std::vector<TWord> Words = RowBinaryImage("FIRST");
  const std::vector<TWord> Second = RowBinaryImage("SECOND");
  Words.insert(Words.end(), Second.begin(), Second.end());
  int Printed = 0;
  // Called once for each printed line rather than once for the select, hence 2 for this single
  // command.
  Unit(LST).FOnEndOfRecord = [&](TDevice&) { ++Printed; };
  Print(LST, Words);
  EXPECT_EQ(Machine.PrintOut.GetLines(), (std::vector<std::string>{Line("FIRST"), Line("SECOND")}));
  EXPECT_EQ(Printed, 2);
  EXPECT_EQ(Unit(LST).RecdNum, 2);
}

TEST_F(PrinterTest, BinaryAddressShowsANoticeAndPrintsAsUsual) {
  Print(LSTBin, RowBinaryImage("BIN"));
  EXPECT_EQ(TestHost.Messages, std::vector<std::string>{"LST in Bin Mode"});
  // The binary address leaves no mode behind, and the next print through 01361 adds no second
  // message.
  EXPECT_FALSE(Unit(LST).FBinMode);
  EXPECT_EQ(Machine.PrintOut.GetLines(), std::vector<std::string>{Line("BIN")});
  Print(LST, RowBinaryImage("BCD"));
  EXPECT_EQ(TestHost.Messages.size(), 1u);
}

TEST_F(PrinterTest, PageClearedAndSaved) {
  Print(LST, RowBinaryImage("SAVED LINE"));
  Control(LST, FCSAVFIL, 0, "PAGE.LST");
  // The name lands in the output folder, and the line is stored with its padding and a CR LF.
  EXPECT_EQ(ReadWholeFile(Temp.File("Output/PAGE.LST")), Line("SAVED LINE") + "\r\n");
  Control(LST, FCSAVFIL);  // no name: the printer's own file
  EXPECT_TRUE(FileExists(Temp.File("Output/Orv716.PRN")));
  Control(LST, FCCLEAR);
  EXPECT_TRUE(Machine.PrintOut.Empty());
  Control(LST, FCSAVFIL, 0, "EMPTY.LST");  // an empty page writes nothing
  EXPECT_FALSE(FileExists(Temp.File("Output/EMPTY.LST")));
}

TEST_F(PrinterTest, PageWrittenAtShutdown) {
  print::SavePrintOut(Machine);
  EXPECT_FALSE(FileExists(Temp.File("Output/Orv716.PRN")));
  Print(LST, RowBinaryImage("AT THE END"));
  print::SavePrintOut(Machine);
  EXPECT_EQ(ReadWholeFile(Temp.File("Output/Orv716.PRN")), Line("AT THE END") + "\r\n");
}

TEST_F(PrinterTest, APageWrittenOnRequestIsWrittenEvenWhenEmpty) {
  Machine.PrintOut.SaveToFile(Machine.Folders, "SAVED.PRN");
  EXPECT_FALSE(FileExists(Temp.File("Output/SAVED.PRN")));
  // WriteToFile differs from SaveToFile on an empty page: with no lines it still creates the file,
  // of length 0.
  Machine.PrintOut.WriteToFile(Machine.Folders, "ASKED.PRN");
  ASSERT_TRUE(FileExists(Temp.File("Output/ASKED.PRN")));
  EXPECT_EQ(ReadWholeFile(Temp.File("Output/ASKED.PRN")), "");
  Print(LST, RowBinaryImage("ONE LINE"));
  Machine.PrintOut.WriteToFile(Machine.Folders, "ASKED.PRN");
  EXPECT_EQ(ReadWholeFile(Temp.File("Output/ASKED.PRN")), Line("ONE LINE") + "\r\n");
}

}  // namespace
}  // namespace orvix::test

namespace orvix::test {
namespace {

using namespace chan;

// The standard control panel's hubs, reached with SPR as a program does.
class PrinterHubTest : public MachineTest {
 protected:
  void Print(const std::string& Text) {
    Chan(1).SelectDevice(GetDeviceRef(01361, true), true);
    const std::vector<TWord> Image = RowBinaryImage(Text);
    for (size_t I = 0; I < Image.size(); ++I) core::Core[01000 + I] = Image[I];
    StartProgram(1, 0100, {Ccw(CCIOCD, 24, 01000)});
    RunChannel(1);
  }
  // SPRA n, executed as the processor does.
  void Spr(int Hub) {
    // The hub number is added to 01360, so hub 9 becomes address 01371 and hub 3 becomes 01363.
    core::Core[0200] = Inst(0760, 01360 + Hub);
    cpu::SetIC(0200, TCNONE);
    cpu::Fetch(Machine);
    cpu::Execute(Machine);
  }
  static std::string Pad(const std::string& S, size_t N) { return S + std::string(N - S.size(), ' '); }
};

TEST_F(PrinterHubTest, EachHubSpacesOrPlacesTheNextLine) {
  // Spacing from hubs 3, 4 and 5 appears as empty entries after TWO, while hub 1 puts its skip
  // entry before it. Hub 9 adds no entry: 72 + 48 = 120 characters share one.
  const struct {
    int Hub;
    std::vector<std::string> Page;  // after "ONE", the hub, "TWO"
  } Cases[] = {
      {9, {Pad("ONE", 72) + Pad("TWO", 48)}},  // the same line from position 73, 120 positions
      {3, {Pad("ONE", 72), Pad("TWO", 72), ""}},
      {4, {Pad("ONE", 72), Pad("TWO", 72), "", ""}},
      {5, {Pad("ONE", 72), Pad("TWO", 72), ""}},
      {1, {Pad("ONE", 72), print::PageSkip, Pad("TWO", 72)}},
      {2, {Pad("ONE", 72), Pad("TWO", 72)}},  // not wired
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Hub);
    Machine.PrintOut.Clear();
    Print("ONE");
    Spr(C.Hub);
    EXPECT_EQ(cpu::InstCtr, 0201);  // SPR never skips
    Print("TWO");
    EXPECT_EQ(Machine.PrintOut.GetLines(), C.Page);
  }
}

}  // namespace
}  // namespace orvix::test
