// Tape drives: the image format, words, records and file marks, motion,
// text mounted on a tape and the BCD text-list writer.
#include <random>

#include "ChannelTestSupport.h"

namespace orvix::test {
namespace {

using namespace chan;

constexpr uint16_t A1 = 01201, A1Bin = 01221;

class TapeTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(A1, DT729);
  }
  // Mounts an image file holding B on A1.
  TDevTAP& Mount(const Bytes& B, const std::string& Name = "T.BIN") {
    WriteBytes(Temp.File(Name), B);
    Control(A1, FCOPEN, 0, Temp.File(Name));
    return Tape(A1);
  }
  // Selects A1 on channel A through the address DA (binary or BCD).
  TDevTAP& Select(uint16_t DA, bool Write) {
    TDevice* D = GetDeviceRef(DA, true);
    Chan(1).SelectDevice(D, Write);
    return Tape(A1);
  }
  // Runs one channel program on A.
  void Program(std::initializer_list<TWord> Commands) {
    StartProgram(1, 01000, Commands);
    RunChannel(1);
  }
};

TEST_F(TapeTest, ScratchTapeStartsInWriteModeWithAZeroByte) {
  Control(A1, FCOPEN);
  TDevTAP& T = Tape(A1);
  EXPECT_EQ(T.GetFileName(), "SCRATCH.A1.BIN");
  EXPECT_TRUE(T.FWrMode);
  EXPECT_TRUE(T.FBinMode);
  EXPECT_EQ(Medium(T), Bytes{0});
}

TEST_F(TapeTest, OneRecordAndAFileMarkFromTheStart) {
  Control(A1, FCOPEN);
  Select(A1Bin, true);
  Place(0100, {0123456701234, 0765432107654});
  Program({Ccw(CCIOCD, 2, 0100)});
  Tape(A1).Operate(FCWEF);
  Bytes Expected = BinRecord({0123456701234, 0765432107654});
  Expected.push_back(codes::FileMark);  // it replaced the 0 after the last word
  EXPECT_EQ(Medium(Tape(A1)), Expected);
  EXPECT_TRUE(Tape(A1).Modified);
}

TEST_F(TapeTest, ShortLastWordsOfARecord) {
  // Eight frames: one whole word, then frames 7 and 8.
  Bytes Rec = BinWord(0111111111111, true);
  Rec.push_back(BinFrame(042));
  Rec.push_back(BinFrame(017));
  const struct {
    bool Followed;
    TWord Second;  // left-justified when a record follows, as read when the data ends
  } Cases[] = {{true, TWord(04217) << 24}, {false, 04217}};
  for (const auto& C : Cases) {
    Bytes Image = Rec;
    if (C.Followed) Append(Image, BinRecord({0}));
    TDevTAP& T = Mount(Image);
    Select(A1Bin, false);
    EXPECT_EQ(T.ReadWord(), 0111111111111);
    EXPECT_FALSE(T.FEndOfRec);
    EXPECT_EQ(T.ReadWord(), C.Second) << "followed by a record: " << C.Followed;
    EXPECT_TRUE(T.FEndOfRec);
  }
}

TEST_F(TapeTest, FileMarkIsPassedAndTheNextReadStartsTheNextFile) {
  Bytes Image = BinRecord({1});
  Image.push_back(codes::FileMark);
  Append(Image, BinRecord({2}));
  TDevTAP& T = Mount(Image);
  Select(A1Bin, false);
  EXPECT_EQ(T.ReadWord(), 1);
  EXPECT_EQ(T.ReadWord(), 0);
  EXPECT_TRUE(T.FEndOfFile);
  EXPECT_EQ(T.DataPosn(), 8);  // past the mark, the next frame fetched
  Select(A1Bin, false);        // the next select counts the new file
  EXPECT_EQ(T.FileNum, 2);
  EXPECT_EQ(T.ReadWord(), 2);
  EXPECT_EQ(T.RecdNum, 1);
}

TEST_F(TapeTest, RecordSkippedAtCountZeroStopsAtAFileMark) {
  // A record, a file mark, a record: a command with a count of zero that
  // ends there skips one record; at the mark it sets end of file and goes
  // no further.
  for (const int Cmd : {CCIOCD, CCIORT}) {
    SCOPED_TRACE(ComdMnemonic(uint8_t(Cmd)));
    Bytes Image = BinRecord({1, 2});
    Image.push_back(codes::FileMark);
    Append(Image, BinRecord({3}));
    Mount(Image);
    Chan(1).SetEOFInd(false);
    Select(A1Bin, false);
    Program({Ccw(Cmd, 0, 0, false, true)});
    EXPECT_FALSE(Chan(1).FEOFInd) << "the first record skipped";
    Select(A1Bin, false);
    Program({Ccw(Cmd, 0, 0, false, true)});
    EXPECT_TRUE(Chan(1).FEOFInd) << "the mark reached";
    EXPECT_FALSE(Chan(1).Active);
    Place(0200, {5});
    Select(A1Bin, false);
    Program({Ccw(CCIOCD, 1, 0200)});
    EXPECT_EQ(core::Core[0200], 3) << "the record after the mark is the next read";
  }
}

TEST_F(TapeTest, ReadingPastTheEndLeavesTheImageAsItWas) {
  Bytes Image = BinRecord({1, 2});
  Image.push_back(codes::FileMark);
  TDevTAP& T = Mount(Image);
  Select(A1Bin, false);
  for (int I = 0; I < 6; ++I) T.ReadWord();  // the record, the mark and on past the end
  EXPECT_TRUE(T.TestEndOfData());
  EXPECT_EQ(T.DataSize(), int32_t(Image.size()));
  EXPECT_EQ(Medium(T), Image);
  EXPECT_FALSE(T.Modified);
  Control(A1, FCSAVE, 0, Temp.File("COPY.BIN"));
  EXPECT_EQ(ReadBytes(Temp.File("COPY.BIN")), Image);
}

TEST_F(TapeTest, ReadingOnPastTheLastRecordStopsTheChannel) {
  TDevTAP& T = Mount(BinRecord({0777777777777}));
  Select(A1Bin, false);
  Place(0200, {5, 5, 5, 5});
  Program({Ccw(CCIOCP, 4, 0200)});  // ignores the end of record, but no record follows
  EXPECT_EQ(core::Core[0200], 0777777777777);
  for (TAddr A = 0201; A < 0204; ++A) EXPECT_EQ(core::Core[A], 5);
  EXPECT_FALSE(Chan(1).Active);
  EXPECT_TRUE(T.FEndOfRec);
  EXPECT_TRUE(T.TestEndOfData());
  EXPECT_FALSE(T.Modified);  // the zero frames past the end are no data
}

TEST_F(TapeTest, BcdZeroTravelsAsOctal12) {
  Control(A1, FCOPEN);
  Select(A1, true);  // BCD mode
  Place(0100, {0000012000000});
  Program({Ccw(CCIOCD, 1, 0100)});
  const Bytes M = Medium(Tape(A1));
  ASSERT_GE(M.size(), 6u);
  EXPECT_EQ(M[0], 0x8A);  // the record mark survives the zero substitution
  EXPECT_EQ(M[1], 0x0A);
  EXPECT_EQ(M[2], 0x0A);  // core 12 is written as the zero frame too
  Tape(A1).RewindFile();
  Select(A1, false);
  EXPECT_EQ(Tape(A1).ReadWord(), 0);
}

TEST_F(TapeTest, RecordStartingWithCode17ReadsAsAFileMark) {
  for (uint16_t DA : {A1, A1Bin}) {
    Control(A1, FCOPEN);
    Select(DA, true);
    Place(0100, {0170000000000});
    Program({Ccw(CCIOCD, 1, 0100)});
    TDevTAP& T = Tape(A1);
    EXPECT_EQ(T.PeekByte(0), codes::FileMark) << "address " << DA;
    T.RewindFile();
    Select(DA, false);
    EXPECT_EQ(T.ReadWord(), 0);
    EXPECT_TRUE(T.FEndOfFile);
    Control(A1, FCCLOSE);
  }
}

TEST_F(TapeTest, BackspaceRecordWithinTheFirstSixFramesRewinds) {
  TDevTAP& T = Mount(BinRecord({1, 2}));
  Select(A1Bin, false);
  T.SetDataPosition(3);
  Chan(1).BotInd = false;
  T.Operate(FCBSR);
  EXPECT_EQ(T.DataPosn(), 0);
  EXPECT_TRUE(Chan(1).BotInd);
  EXPECT_EQ(T.ReadWord(), 1);
}

TEST_F(TapeTest, BackspaceRecordRereadsTheRecordJustRead) {
  Bytes Image = BinRecord({1, 2});
  Append(Image, BinRecord({3, 4}));
  Append(Image, BinRecord({5}));
  TDevTAP& T = Mount(Image);
  Select(A1Bin, false);
  Program({Ccw(CCIOCD, 2, 0100)});
  Select(A1Bin, false);
  Program({Ccw(CCIOCD, 2, 0102)});
  EXPECT_EQ(core::Core[0103], 4);
  T.Operate(FCBSR);
  EXPECT_EQ(T.DataPosn(), 13);  // the look-ahead is the second record's first frame
  Select(A1Bin, false);
  Program({Ccw(CCIOCD, 2, 0104)});
  EXPECT_EQ(core::Core[0104], 3);
  EXPECT_EQ(core::Core[0105], 4);
}

TEST_F(TapeTest, BackspaceFileAfterReadingAMarkStepsBackOverThatMarkOnly) {
  Bytes Image = BinRecord({1});
  Image.push_back(codes::FileMark);
  Append(Image, BinRecord({2}));
  TDevTAP& T = Mount(Image);
  Select(A1Bin, false);
  T.ReadWord();
  T.ReadWord();  // the mark
  ASSERT_EQ(T.DataPosn(), 8);
  T.Operate(FCBSF);
  EXPECT_EQ(T.DataPosn(), 7);  // the mark is the look-ahead again
  EXPECT_EQ(T.CurrByte, codes::FileMark);
  EXPECT_EQ(T.ReadWord(), 0);
  EXPECT_TRUE(T.FEndOfFile);
}

// A program that reads to a file mark and backspaces twice reads the last
// record of the file again: the first BSR backs over the mark only, the
// second over the record before it.
TEST_F(TapeTest, BackspaceRecordAfterReadingAMarkStepsBackOverThatMarkOnly) {
  Bytes Image = BinRecord({1, 2});
  Append(Image, BinRecord({3, 4}));
  Image.push_back(codes::FileMark);
  Append(Image, BinRecord({5}));
  TDevTAP& T = Mount(Image);
  for (TAddr To : {0100, 0102}) {
    Select(A1Bin, false);
    Program({Ccw(CCIOCD, 2, To)});
  }
  Select(A1Bin, false);
  Program({Ccw(CCIOCD, 1, 0104)});
  ASSERT_TRUE(Chan(1).FEOFInd) << "the third read meets the mark";
  Chan(1).SetEOFInd(false);
  T.Operate(FCBSR);
  EXPECT_EQ(T.CurrByte, codes::FileMark) << "one BSR: the mark is ahead again";
  T.Operate(FCBSR);
  Select(A1Bin, false);
  Program({Ccw(CCIOCD, 2, 0104)});
  EXPECT_EQ(core::Core[0104], 3);
  EXPECT_EQ(core::Core[0105], 4);
  EXPECT_FALSE(Chan(1).FEOFInd);
  Select(A1Bin, false);
  Program({Ccw(CCIOCD, 1, 0106)});
  EXPECT_TRUE(Chan(1).FEOFInd) << "the mark follows the record as before";
}

// After a file mark is written, BSR backs over the mark and leaves the record
// before it in place.
TEST_F(TapeTest, BackspaceRecordAfterWritingAMarkStepsBackOverThatMarkOnly) {
  Control(A1, FCOPEN);
  Select(A1Bin, true);
  Place(0100, {0111, 0222});
  Program({Ccw(CCIOCD, 2, 0100)});
  Tape(A1).Operate(FCWEF);
  const int32_t AfterMark = Tape(A1).DataPosn();
  Tape(A1).Operate(FCBSR);
  EXPECT_EQ(Tape(A1).DataPosn(), AfterMark - 1);
}

TEST_F(TapeTest, RewindAndUnloadIsNotATapeMotion) {
  Mount(BinRecord({1}));
  ExpectError([] { Tape(A1).Operate(FCRUN); }, "Invalid function for tape device");
}

TEST_F(TapeTest, TextFileMountedAsBcdRecords) {
  WriteText(Temp.File("DECK.TXT"), "AB\r\n\r\n~X\nc\n");
  Control(A1, FCOPEN, 0, Temp.File("DECK.TXT"));
  const Bytes M = Medium(Tape(A1));
  Bytes Expected;
  Bytes Rec(84, BcdFrame(060));  // blanks with their parity bit
  Rec[0] = BcdFrame(021);  // the first record has no mark
  Rec[1] = BcdFrame(022);
  Append(Expected, Rec);
  Expected.push_back(codes::FileMark);  // the empty line
  Expected.push_back(codes::FileMark);  // the line starting with ~
  Rec.assign(84, BcdFrame(060));
  Rec[0] = BcdFrame(023) | 0x80;  // lower case is folded
  Append(Expected, Rec);
  Rec.assign(84, BcdFrame(060));
  Rec[0] = codes::FileMark;
  Append(Expected, Rec);
  EXPECT_EQ(M, Expected);
  EXPECT_FALSE(Tape(A1).Modified);
  Select(A1, false);
  EXPECT_EQ(Tape(A1).ReadWord(), 0212260606060);  // "AB" and blanks for the padding
}

TEST_F(TapeTest, TextListWrittenAsABcdTapeFile) {
  TextStringList = {"A", "", "~", "0"};
  SaveTextListToBCD(TextStringList, Temp.File("LIST.BCD"));
  const Bytes Blank(83, BcdFrame(060));
  Bytes Expected{uint8_t(BcdFrame(021) | 0x80)};
  Append(Expected, Blank);
  Expected.push_back(BcdFrame(060) | 0x80);
  Append(Expected, Blank);
  Expected.push_back(codes::FileMark);
  Expected.push_back(0x8A);
  Append(Expected, Blank);
  Expected.push_back(codes::FileMark);
  EXPECT_EQ(ReadBytes(Temp.File("LIST.BCD")), Expected);
  EXPECT_EQ(Expected[84], 0xD0);
}

TEST_F(TapeTest, RandomBytesAreReadToTheirEndInBothModes) {
  std::mt19937 Gen(7094);
  Bytes Image(200000);
  for (auto& B : Image) B = uint8_t(Gen());
  for (uint16_t DA : {A1, A1Bin}) {
    TDevTAP& T = Mount(Image, "RANDOM.BIN");
    const int32_t Size = T.DataSize();
    int Passes = 0;
    while (T.DataPosn() < Size && Passes <= Size) {
      const int32_t Before = T.DataPosn();
      Select(DA, false);
      Program({Ccw(CCIOCD, 100, 02000)});
      ASSERT_FALSE(Chan(1).Active);
      ASSERT_GT(T.DataPosn(), Before) << "no progress at " << Before;
      ++Passes;
    }
    EXPECT_GE(T.DataPosn(), Size);
    Control(A1, FCCLOSE);
  }
}

TEST_F(TapeTest, HundredMegabyteImageLoadsAndReadsAnywhere) {
  constexpr int Words = 4096;
  constexpr int RecordBytes = 6 * Words;
  constexpr int Records = 100 * 1024 * 1024 / RecordBytes + 1;
  auto WordOf = [](int R, int W) { return (TWord(R) << 18 | TWord(W)) ^ 0525252000000; };
  {
    Bytes Image(size_t(Records) * RecordBytes);
    size_t I = 0;
    for (int R = 0; R < Records; ++R)
      for (int W = 0; W < Words; ++W)
        for (int F = 0; F < 6; ++F)
          Image[I++] = uint8_t(BinFrame(uint8_t(WordOf(R, W) >> (30 - 6 * F))) |
                               (W == 0 && F == 0 ? 0x80 : 0));
    WriteBytes(Temp.File("BIG.BIN"), Image);
  }
  Control(A1, FCOPEN, 0, Temp.File("BIG.BIN"));
  ASSERT_EQ(Tape(A1).DataSize(), Records * RecordBytes);
  SetHooks(nullptr);  // no per-word bookkeeping of the test hooks
  // Whole records read anywhere on the tape, the first and the last included,
  // then a stretch read in sequence, and the end of the data.
  std::vector<int> Starts;
  for (int R = 0; R < Records; R += Records / 40) Starts.push_back(R);
  Starts.push_back(Records - 1);
  int Bad = 0;
  auto ReadRecord = [&](int R) {
    Select(A1Bin, false);
    Program({Ccw(CCIOCD, Words, 010000)});
    for (int W = 0; W < Words; ++W) Bad += core::Core[010000 + W] != WordOf(R, W);
  };
  for (int R : Starts) {
    Control(A1Bin, FCSEEK, R * RecordBytes);
    ReadRecord(R);
  }
  Control(A1Bin, FCSEEK, (Records / 2) * RecordBytes);
  for (int R = Records / 2; R < Records / 2 + 40; ++R) ReadRecord(R);
  EXPECT_EQ(Bad, 0);
  Control(A1Bin, FCSEEK, Records * RecordBytes - 1);
  Select(A1Bin, false);
  Program({Ccw(CCIOCD, 1, 010000)});
  EXPECT_TRUE(Tape(A1).TestEndOfData());
}

TEST_F(TapeTest, EmptyImageReadsOneZeroWordAndEnds) {
  TDevTAP& T = Mount({});
  Select(A1Bin, false);
  Place(0100, {7, 7});
  Program({Ccw(CCIORP, 2, 0100)});  // a record's command: ends with the record
  EXPECT_EQ(core::Core[0100], 0);
  EXPECT_EQ(core::Core[0101], 7);
  EXPECT_TRUE(T.FEndOfRec);
  EXPECT_FALSE(Chan(1).Active);
}

}  // namespace
}  // namespace orvix::test
