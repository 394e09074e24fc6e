// The trace lines of units and channels, checked by content.
#include "ChannelTestSupport.h"

namespace orvix::test {
namespace {

using namespace chan;
using trace::TICCW;
using trace::TIDEV;
using trace::TIGEN;
using trace::TIIOT;

// The tests drive the units through the channel helpers, with no processor program in core, and
// then look for the recorded trace text. The expected lines carry frame positions, word counts and
// addresses that depend on the steps before them, so adding or moving a step changes the text to
// expect.
class DeviceTraceTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    Record({TIGEN, TIDEV, TIIOT, TICCW});
  }
  // Each line is looked up by itself, so neither the order of the lines nor extra ones matter.
  void ExpectLines(trace::TTraceID TI, std::initializer_list<std::string> Lines) {
    for (const std::string& L : Lines) EXPECT_TRUE(HasLine(TI, L)) << "missing: " << L;
  }
  // Every entry in the list is a failure, whatever its kind, and its text is shown.
  void ExpectNoLines() {
    for (const auto& E : trace::TraceList) ADD_FAILURE() << "unexpected: " << E.Text;
  }
};

TEST_F(DeviceTraceTest, UnitsDefined) {
  // Recording began only after the base set-up, so the reader and printer are deleted here to have
  // SetupChnDev define them again with the trace on.
  DeleteDevice(01321);
  DeleteDevice(01361);
  SetupChnDev(2);
  DefineDevice(02203, DT729);
  ExpectLines(TIGEN, {"Channel count set to:  2"});
  ExpectLines(TIDEV, {"Dev   01321 (RDA) 711 Card Reader defined",
                      "Dev   01361 (PRA) 716 Line Printer defined",
                      "Dev   02203 (B3) 729 Tape Drive defined"});
}

// A read select of the printer: the row words it takes are traced as writes,
// the echo words it gives as reads.
TEST_F(DeviceTraceTest, ThePrintersEcho) {
  // Each row takes two words, beginning with row 9, so row r starts at word 2 * (9 - r): row 8 at
  // 2, row 4 at 10. The top bit is column 1.
  core::Core[0200 + 2] = 0400000000000;  // row 8, column 1
  core::Core[0200 + 10] = 0400000000000;  // row 4, column 1: an 8-4 character
  Chan(1).SelectDevice(GetDeviceRef(01361, true), false);
  StartProgram(1, 0100, {Ccw(CCIOCD, 46, 0200)});
  RunChannel(1);
  // The count is traced as it stands before the word is taken: 46 - 2 = 44 at the third word,
  // octal 54. Eighteen row words go out first, so the first echo pair lands at 0200 + 18 = 0222
  // and at 0223. Only the left half has an 8-4 character, hence the zero in the second.
  ExpectLines(TIIOT, {"Dev   01361 (PRA) Write at 00000000: 00202=400000000000  File 0  Rec 0  Word 3 "
                      "Count=44 (00054) -00000",
                      "Dev   01361 (PRA) .. Read 00000000: 400000000000 to 00222",
                      "Dev   01361 (PRA) .. Read 00000000: 000000000000 to 00223"});
}

TEST_F(DeviceTraceTest, ReadingATape) {
  DefineDevice(01201, DT729);
  // A word is six frames, so record 1 fills frames 0-11, record 2 frames 12-17, the file mark 18
  // and the last record 19-24, with the end at 25. The positions expected below follow from this
  // layout.
  Bytes Image = BinRecord({0123, 0456});
  Append(Image, BinRecord({0777}));
  Image.push_back(codes::FileMark);
  Append(Image, BinRecord({1}));
  Image[4] ^= 0x40;  // frame 4 with the wrong parity
  WriteBytes(Temp.File("F.BIN"), Image);
  Control(01201, FCOPEN, 0, Temp.File("F.BIN"));
  Chan(1).SelectDevice(GetDeviceRef(01221, true), false);
  // The IORP takes one of record 1's two words and skips the rest, from 6 to 12. The IOCP asks for
  // two words where record 2 has one, so it runs into the file mark, which stops the tape at 19
  // and sets the EOF indicator.
  StartProgram(1, 0100, {Ccw(CCIORP, 1, 0200), Ccw(CCIOCP, 2, 0201, false, true)});
  RunChannel(1);
  // The TCH is started without a RunChannel of its own; loading it is enough for its trace line.
  StartProgram(1, 0105, {Ccw(CCTCH, 0, 0100)});
  Chan(1).SetEOFInd(false);
  Chan(1).SelectDevice(GetDeviceRef(01221, true), false);
  StartProgram(1, 0110, {Ccw(CCIOCD, 3, 0300)});
  RunChannel(1);
  // The order matters, since each operation starts where the one before left the tape: 25 back to
  // 19, over the file mark to 18, where the density and rewind lines both report.
  for (TOprFunc FC : {FCBSR, FCBSF, FCSDN, FCREW}) Tape(01201).Operate(FC);

  ExpectLines(TIDEV, {
                         "Dev   01221 (A1) File \"" + Temp.File("F.BIN") + "\" attached",
                         "Dev   01221 (A1) Device Selected (RDS) at 0",
                         "Dev   01221 (A1) First Word of File 1 Record 1 at 0",
                         "Dev   01221 (A1) Parity Error at 4",
                         "Dev   01221 (A1) Skipped to EOR from  6 to 12",
                         "Dev   01221 (A1) Last Word of File 1 Record 2 (Word 1) at 12",
                         "Dev   01221 (A1) File Mark at 18",
                         "Dev   01221 (A1) Stopped at 19",
                         "Dev   01221 (A1) First Word of File 2 Record 1 at 19",
                         "Dev   01221 (A1) End Of Tape at 25",
                         "Dev   01221 (A1) Stopped at 25",
                         "Dev   01221 (A1) Backspace Record from 25 to 19",
                         "Dev   01221 (A1) Backspace File from 19 to 18",
                         "Dev   01221 (A1) Set Density at 18",
                         "Dev   01221 (A1) Rewinding at 18",
                     });
  // The word read under the no-transmit IOCP is still traced with an address, 00201.
  ExpectLines(TIIOT, {
                         "Dev   01221 (A1) rf Read 00000000: 000000000123 to 00200  File 1  Rec 1  "
                         "Word 1  Count=1 (00001)",
                         "Dev   01221 (A1) rF Read 00000012: 000000000777 to 00201  File 1  Rec 2  "
                         "Word 1  Count=2 (00002)",
                         "Dev   01221 (A1) rf Read 00000019: 000000000001 to 00300  File 2  Rec 1  "
                         "Word 1  Count=3 (00003)",
                     });
  // The CCW digits are one for the command, five for the count, one with the no-transmit bit and
  // five for the address: 4 00002 2 00201.
  ExpectLines(TICCW, {
                         "00100 IORP I/O of a Record and Proceed  WordCount=1  CUU=01221 (A1)",
                         "      CCW=200001000200 Address=00200 WordCount=1 (00001)",
                         "      CCW=400002200201 Address=00201 WordCount=2 (00002) No Transmit",
                         "00105 TCH Transfer in Channel to 00100",
                         "Channel A EOF Indicator SET",
                         "Channel A EOF Indicator RESET",
                     });
}

TEST_F(DeviceTraceTest, RecordMarkAfterALastWord) {
  DefineDevice(01201, DT729);
  // Record 1's second word starts at frame 6 and ends the record at 12, where record 2 begins and
  // the mark is found. The word is flagged R. here, but rF in the test above, where a file mark
  // followed.
  Bytes Image = BinRecord({1, 2});
  Append(Image, BinRecord({3}));
  WriteBytes(Temp.File("R.BIN"), Image);
  Control(01201, FCOPEN, 0, Temp.File("R.BIN"));
  Chan(1).SelectDevice(GetDeviceRef(01221, true), false);
  StartProgram(1, 0100, {Ccw(CCIOCD, 2, 0200)});
  RunChannel(1);
  ExpectLines(TIDEV, {"Dev   01221 (A1) Last Word of File 1 Record 1 (Word 2) at 6",
                      "Dev   01221 (A1) Record Mark at 12"});
  ExpectLines(TIIOT, {"Dev   01221 (A1) R. Read 00000006: 000000000002 to 00201  File 1  Rec 1  "
                      "Word 2  Count=1 (00001)"});
}

TEST_F(DeviceTraceTest, WritingATape) {
  DefineDevice(01202, DT729);
  // With no file name given, the unit opens a scratch file named after itself, SCRATCH.A2.BIN.
  Control(01202, FCOPEN);
  Chan(1).SelectDevice(GetDeviceRef(01222, true), true);
  // The octal pairs 21 to 26 are the character codes of A to F, which the trace prints beside the
  // word.
  Place(0300, {0212223242526, 7});
  StartProgram(1, 0100, {Ccw(CCIOCD, 2, 0300)});
  RunChannel(1);
  Tape(01202).Operate(FCWEF);
  Control(01202, FCCLOSE);
  // Two words make 12 frames, hence the stop and the end of file at 12. The unit shows as 01222 up
  // to the end of file but as 01202 when detached.
  ExpectLines(TIDEV, {
                         "Dev   01222 (A2) File \"SCRATCH.A2.BIN\" attached",
                         "Dev   01222 (A2) Device Selected (WRS) at 0",
                         "Dev   01222 (A2) Write Beg Of Record (File 1  Rec 1) at 0",
                         "Dev   01222 (A2) Stopped at 12",
                         "Dev   01222 (A2) Write End Of File 1 (Rec 1) at 12",
                         "Dev   01222 (A2) Write EOF at 12",
                         "Dev   01202 (A2) File \"SCRATCH.A2.BIN\" detached",
                     });
  ExpectLines(TIIOT, {
                         "Dev   01222 (A2) Write at 00000000: 00300=212223242526  File 1  Rec 1  "
                         "Word 1 Count=2 (00002) ABCDEF",
                         "Dev   01222 (A2) Write at 00000006: 00301=000000000007  File 1  Rec 1  "
                         "Word 2 Count=1 (00001) 000007",
                     });
}

TEST_F(DeviceTraceTest, ReaderAndPrinter) {
  WriteText(Temp.File("D.CRD"), "9\n");
  Control(01321, FCOPEN, 0, Temp.File("D.CRD"));
  Chan(1).SelectDevice(GetDeviceRef(01321, true), false);
  // One word is enough: row 9's left half comes first, and the 9 in column 1 is its top bit.
  StartProgram(1, 0100, {Ccw(CCIOCD, 1, 0300)});
  RunChannel(1);
  Chan(1).SelectDevice(GetDeviceRef(01361, true), true);
  const std::vector<TWord> Image = RowBinaryImage("TRACED");
  std::copy(Image.begin(), Image.end(), core::Core + 0400);
  // This command replaces the reader's at 0100. Its 24 words are the twelve rows of one line, two
  // words each.
  StartProgram(1, 0100, {Ccw(CCIOCD, 24, 0400)});
  RunChannel(1);
  ExpectLines(TIDEV, {
                         "Dev   01321 (RDA) Device Selected (RDS) ",
                         "Dev   01321 (RDA) Read Card 1",
                         "Dev   01321 (RDA) Stopped at 159",
                         "Dev   01361 (PRA) Device Selected (WRS) ",
                         "Dev   01361 (PRA) Write Line: TRACED" + std::string(66, ' '),
                         "Dev   01361 (PRA) Stopped at 0",
                     });
  ExpectLines(TIIOT, {"Dev   01321 (RDA) .. Read 00000000: 400000000000 to 00300"});
  ExpectLines(TICCW, {"00100 IOCD I/O Under Count Control and Disconnect  WordCount=24  CUU=01361 (PRA)"});
}

TEST_F(DeviceTraceTest, CommandBeforeAnySelectShowsNoUnit) {
  // Loading the command is enough to trace it; no select has given channel 2 a unit, so nothing
  // follows CUU=.
  StartProgram(2, 0100, {Ccw(CCIOCD, 1, 0200)});
  ExpectLines(TICCW, {"00100 IOCD I/O Under Count Control and Disconnect  WordCount=1  CUU="});
}

TEST_F(DeviceTraceTest, NothingIsTracedUnrecorded) {
  // This must precede DefineDevice, which would leave a line under the flags set in SetUp.
  trace::TraceRecdFlags = 0;
  DefineDevice(01201, DT729);
  Control(01201, FCOPEN);
  Chan(1).SelectDevice(GetDeviceRef(01221, true), true);
  StartProgram(1, 0100, {Ccw(CCIOCD, 2, 0300)});
  RunChannel(1);
  Tape(01201).Operate(FCWEF);
  Tape(01201).Operate(FCBSR);
  ExpectNoLines();
}

}  // namespace
}  // namespace orvix::test
