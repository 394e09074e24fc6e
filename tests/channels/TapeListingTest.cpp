// The tape viewer's listings of a medium: BCD lines with and without carriage
// control and deblocking, and the binary dump with its gap, mark and
// short-word lines.
#include "UnitViewSupport.h"
#include "views/TapeListing.h"

namespace orvix::test {
namespace {

using namespace chan;
using tapeview::TTapeListing;

// Checks the text lines that the tape viewer's listing makes from a drive's medium, as BCD text
// and as a binary dump. Each test loads raw bytes straight into the drive's stream, runs DispBCD
// or DispBin on the shared listing L and compares the lines with literal ones. L keeps its
// settings between calls, so tests that list several media put a fresh listing in its place first.
// The last test checks that listing does not disturb the drive it reads from.
constexpr uint16_t A1 = 01201;

const Bytes& Mark = FileMarkFrame;

class TapeListingTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(A1, DT729);
  }
  // A1 holding Medium, in binary mode or not.
  TDevTAP& Drive(const Bytes& Medium, bool BinMode = false) {
    // The bytes go into the stream without opening a file, so no format recognition or conversion
    // touches them.
    TDevTAP& T = Tape(A1);
    T.IOStream.LoadFromBuffer(std::string(Medium.begin(), Medium.end()));
    T.FBinMode = BinMode;
    return T;
  }
  // Strip treats a line's first character as carriage control; Swiz applies the exchange between
  // tape and core character codes.
  std::vector<std::string> BCD(const Bytes& Medium, bool Strip, bool Swiz = true) {
    L.DispBCD(Drive(Medium), Strip, Swiz);
    return L.Lines();
  }
  std::vector<std::string> Bin(const Bytes& Medium, bool BinMode = true) {
    L.DispBin(Drive(Medium, BinMode));
    return L.Lines();
  }
  TTapeListing L;
};

using Lines = std::vector<std::string>;

// A BlockFactor of 0 means no deblocking, which leaves the line limits of 80, or 132 with Strip,
// in force.
struct TBCDCase {
  const char* Name;
  Bytes Medium;
  bool Strip;
  int32_t BlockFactor;
  Lines Expected;
};

// With Strip a first character other than 1, 0, blank or - is kept as text, as "FOUR" shows. The
// control character goes before the line is cut: a blank and 140 letters give 132 and 8.
// Deblocking 25 characters by 10 gives 10, 10 and 5.
TEST_F(TapeListingTest, BCDLines) {
  const std::string Long(90, 'X');
  const std::string Print(140, 'P');
  const TBCDCase Cases[] = {
      {"one line per record", Joined({BcdRecord("HELLO"), BcdRecord("WORLD 1")}), false, 0,
       {"HELLO", "WORLD 1"}},
      {"carriage control kept without SYSOUT", Joined({BcdRecord("1TITLE"), BcdRecord(" TEXT")}), false,
       0, {"1TITLE", " TEXT"}},
      {"carriage control: 1 and 0 give an empty line, blank and - none",
       Joined({BcdRecord("1TITLE"), BcdRecord(" ONE"), BcdRecord("0TWO"), BcdRecord("-THREE"),
             BcdRecord("FOUR")}),
       true, 0, {"", "TITLE", "ONE", "", "TWO", "THREE", "FOUR"}},
      {"code 72 ends the line; the rest is a new line with its own control",
       Joined({BcdRecord("1AB|0CD")}), true, 0, {"", "AB", "", "CD"}},
      {"blank records do not appear; a file mark lists ~",
       Joined({BcdRecord("A"), BcdRecord("     "), Mark, BcdRecord("B")}), false, 0, {"A", "~", "B"}},
      {"records longer than 80 are cut", Joined({BcdRecord(Long)}), false, 0,
       {std::string(80, 'X'), std::string(10, 'X')}},
      {"printer lines longer than 132 are cut", Joined({BcdRecord(" " + Print)}), true, 0,
       {std::string(132, 'P'), std::string(8, 'P')}},
      {"deblocking cuts records into lines of the block size", Joined({BcdRecord("ABCDEFGHIJKLMNOPQRSTUVWXY")}),
       false, 10, {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"}},
      {"a zero frame ends the record and the listing goes on after it",
       Joined({BcdRecord("AB"), Bytes{0}, Bytes{BcdFrame(CoreCode('C')), BcdFrame(CoreCode('D'))}}),
       false, 0, {"AB", "CD"}},
      {"zero characters read as 0", Joined({BcdRecord("A0B")}), false, 0, {"A0B"}},
  };
  for (const TBCDCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    L = TTapeListing();
    L.BlockFactor = C.BlockFactor;
    EXPECT_EQ(BCD(C.Medium, C.Strip), C.Expected);
  }
}

TEST_F(TapeListingTest, BCDLineNumbersCountListedLinesOnly) {
  L.LinNums = true;
  EXPECT_EQ(BCD(Joined({BcdRecord("1A"), Mark, BcdRecord(" B")}), true),
            (Lines{"000001 ", "000002 A", "~", "000003 B"}));
}

TEST_F(TapeListingTest, BinaryImageInBCDModeListsRawCodes) {
  // Core codes 21 22 23 (A B C) written as binary frames: without the
  // tape/core exchange they read back as A B C; with it they would not.
  const Bytes Medium = BinRecord({0212223606060});
  // One word gives six characters; the three codes 060 are blanks and stay at the end of the line.
  EXPECT_EQ(BCD(Medium, false, false), Lines{"ABC   "});
  L = TTapeListing();
  EXPECT_NE(BCD(Medium, false, true), Lines{"ABC   "});
}

// The frames below carry no parity: the listing shows bytes as they are.
const Bytes Rec8{0x81, 0x02, 0x43, 0x04, 0x45, 0x46, 0x07, 0x08};
const Bytes Rec6{0x89, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
// The columns are position, word number, frames in hex, six-bit codes in octal, and characters
// from column 42. The octal column drops the two high bits, so 0x81 shows as 01 and 0x43 as 03.
const std::string Word1 = "00000000 000000 810243044546 010203040506 123456 ";
const std::string Short1 = "00000006 000001 0708         0710         78      Short Word";

// The 42 blanks after the eight-digit position put the kind at column 50, the same column where
// "Short Word" starts.
std::string Gap(const char* Pos, const char* Kind, int Len) {
  return std::string(Pos) + std::string(42, ' ') + Kind + " (Prev Rec Len=" + std::to_string(Len) + ")";
}

struct TBinCase {
  const char* Name;
  Bytes Medium;
  Lines Expected;
};

// The word number runs on across records and marks: eight frames make words 0 and 1, so the next
// record begins with word 2. A gap line is listed when another record follows, not at the end of
// the medium, and its length is 0 directly after a file mark. A mark takes one position, which
// moves the following record from 8 to 9.
TEST_F(TapeListingTest, BinaryDump) {
  const TBinCase Cases[] = {
      {"a record of 8 frames: a full word, a short word, the next record's gap",
       Joined({Rec8, Rec6}),
       {Word1, Short1, Gap("00000008", "Record Gap", 8),
        "00000008 000002 890A0B0C0D0E 111213141516 90=':> "}},
      {"a file mark after a short word: its position and the record length",
       Joined({Rec8, Mark, Rec6}),
       {Word1, Short1, Gap("00000008", "File Mark", 8), Gap("00000009", "Record Gap", 0),
        "00000009 000002 890A0B0C0D0E 111213141516 90=':> "}},
      {"a file mark after whole words", Joined({Rec6, Mark}),
       {"00000000 000000 890A0B0C0D0E 111213141516 90=':> ", Gap("00000006", "File Mark", 6)}},
      {"a tape that begins with a file mark", Joined({Mark, Rec6}),
       {Gap("00000000", "File Mark", 0), "00000001 000000 890A0B0C0D0E 111213141516 90=':> "}},
      {"a short word at the end of the medium", Bytes{0x81, 0x02},
       {"00000000 000000 8102         0102         12      Short Word"}},
  };
  for (const TBinCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A fresh listing makes each case start again at word 0.
    L = TTapeListing();
    EXPECT_EQ(Bin(C.Medium), C.Expected);
  }
}

// A single frame lists as a short word, and its character still stands at column 42.
TEST_F(TapeListingTest, BinaryDumpCharactersFollowTheDrivesMode) {
  // In BCD mode the frame 0x31 (tape form of core code 21, A) shows as A;
  // in binary mode the same frame is code 61, shown as /.
  EXPECT_EQ(Bin(Bytes{0xB1}, false).at(0).substr(42, 1), "A");
  L = TTapeListing();
  EXPECT_EQ(Bin(Bytes{0xB1}, true).at(0).substr(42, 1), "/");
}

// Both listings run over the whole medium, yet the position and the byte held in CurrByte must
// come back as they were, or the drive's next read would go wrong.
TEST_F(TapeListingTest, ListingLeavesTheDrivePositionAlone) {
  TDevTAP& T = Drive(Joined({Rec8, Rec6}), true);
  T.SetDataPosition(3);
  const uint8_t Look = T.CurrByte;
  L.DispBin(T);
  L.DispBCD(T, true, true);
  // Setting position 3 also fetches a frame, so the drive already stands at 4 before the listings
  // run.
  EXPECT_EQ(T.DataPosn(), 4);
  EXPECT_EQ(T.CurrByte, Look);
}

}  // namespace
}  // namespace orvix::test
