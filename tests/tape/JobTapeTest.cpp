// orvix-tape: job tapes from text jobs (one 84-character BCD record a card,
// "~" a tape mark, two marks at the end) and tape images listed as text.
#include <gtest/gtest.h>

#include <sstream>

#include "base/FileIO.h"
#include "channels/CharCodes.h"
#include "channels/TapeImage.h"
#include "support/MachineFixture.h"
#include "tape/JobTape.h"
#include "tape/TapeCommand.h"
#include "tape/TapeListing.h"

namespace orvix::test {
namespace {

using tape::JobTapeMedium;
using tape::TapeListing;

// A BCD tape frame of a core character, from first principles: zone bit A
// inverted when bit B is set, zero as octal 12, even parity.
char TapeFrame(uint8_t C) {
  // The letter A is 021 in core: bit 020 is set, so 040 is flipped and the frame becomes 061. A
  // blank, 060, becomes 020 in the same way, while J, 041, has bit 020 clear and stays as it is.
  if (C & 020) C ^= 040;
  // Zero must be replaced because in even parity it would be a frame without a single bit, which a
  // tape cannot show as a character.
  if (C == 0) C = 012;
  // 0x40 is the parity bit, added when the six data bits hold an odd number of ones: 061 has three
  // and becomes 0x71, 041 has two and is left alone. Bit 0x80 is not set here; the tests add it
  // for the first frame of a record.
  return static_cast<char>(__builtin_popcount(C) % 2 ? C | 0x40 : C);
}

TEST(JobTapeTest, EachCardIsAnEightyFourCharacterRecordAndTildeATapeMark) {
  const std::string M = JobTapeMedium({"$JOB", "~", "A0"});
  // The medium is 171 frames: a record, the mark for the tilde, a second record and the two
  // closing marks. The assertion stops the test before the fixed indexes below could run past a
  // shorter string.
  ASSERT_EQ(M.size(), 84u + 1 + 84 + 2);
  EXPECT_EQ(M[0], static_cast<char>(TapeFrame(053) | 0x80));  // '$', the record's first frame
  EXPECT_EQ(M[1], TapeFrame(041));                            // 'J'
  EXPECT_EQ(M[4], TapeFrame(060));                            // blanks to 84
  EXPECT_EQ(M[83], TapeFrame(060));
  EXPECT_EQ(static_cast<uint8_t>(M[84]), codes::FileMark);
  EXPECT_EQ(M[85], static_cast<char>(TapeFrame(021) | 0x80));  // 'A'
  EXPECT_EQ(M[86], TapeFrame(0));                              // '0' travels as octal 12
  EXPECT_EQ(M.substr(M.size() - 2), std::string(2, static_cast<char>(codes::FileMark)));
  // The listing shows three marks in all, one from the tilde and two from the end of the tape.
  EXPECT_EQ(TapeListing(M), (std::vector<std::string>{"$JOB" + std::string(80, ' '), "*EOF*",
                                                      "A0" + std::string(82, ' '), "*EOF*", "*EOF*"}));
}

TEST(JobTapeTest, ALineThatCannotBeACardIsNamedWithItsColumn) {
  const struct {
    std::vector<std::string> Lines;
    std::string Message;
  } Cases[] = {
      {{"OK", "      x = 1"}, "line 2, column 7: the character 'x' is not in the BCD set"},
      {{"A\tB"}, "line 1, column 2: the character '\t' is not in the BCD set"},
      {{"A&B"}, "line 1, column 2: the character '&' is not in the BCD set"},
      {{std::string(80, 'A') + "B"}, "line 1 has 81 columns; a card has 80"},
  };
  for (const auto& C : Cases) {
    try {
      JobTapeMedium(C.Lines);
      // Reached only when nothing was thrown, so a line wrongly accepted cannot pass unnoticed.
      ADD_FAILURE() << "accepted: " << C.Message;
    } catch (const tape::EJobError& E) {
      EXPECT_EQ(std::string(E.what()), C.Message);
    }
  }
  // Blanks past column 80 and a CR line end are no text.
  EXPECT_NO_THROW(JobTapeMedium({std::string(80, 'A') + "   \r"}));
}

TEST(JobTapeTest, ListingShowsBinaryRecordsAsOctalWords) {
  std::string M;
  // These frames have odd parity, unlike those of TapeFrame: 03 has two ones and gets 0x40, giving
  // 0x43. Six frames make a word of twelve octal digits; the seventh, 07, begins a second word
  // that is filled up with zeros.
  for (const uint8_t F : {0x81, 0x02, 0x43, 0x04, 0x45, 0x46, 0x07}) M += static_cast<char>(F);
  EXPECT_EQ(TapeListing(M), std::vector<std::string>{"010203040506 070000000000"});
}

TEST(JobTapeTest, TheSharedJobBecomesTheSharedJobTape) {
  const std::string Dir = std::string(ORVIX_SOFTWARE_DIR) + "/ibsys";
  if (!FileExists(Dir + "/SUMSQ2.JOB")) GTEST_SKIP() << "the IBSYS job is not at " << Dir;
  const std::string Want = chan::FramedToP7B(ReadWholeFile(Dir + "/SUMSQ2.TAP"), "SUMSQ2.TAP");
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole tapes, as EXPECT_EQ
  // would.
  EXPECT_TRUE(JobTapeMedium(ReadLines(Dir + "/SUMSQ2.JOB")) == Want) << "a record differs";
}

TEST(JobTapeTest, CommandWritesTheFormTheNameAsksForAndListsIt) {
  TTempDir Temp;
  WriteLinesAtomic(Temp.File("JOB.TXT"), {"$JOB", "~"});
  std::ostringstream Out, Err;
  EXPECT_EQ(tape::TapeCommand({"job", Temp.File("JOB.TXT"), Temp.File("JOB.TAP")}, Out, Err), 0) << Err.str();
  EXPECT_EQ(tape::TapeCommand({"job", Temp.File("JOB.TXT"), Temp.File("JOB.BCD")}, Out, Err), 0) << Err.str();
  EXPECT_TRUE(chan::LooksFramed(ReadWholeFile(Temp.File("JOB.TAP"))));
  EXPECT_EQ(ReadWholeFile(Temp.File("JOB.BCD")), JobTapeMedium({"$JOB", "~"}));
  EXPECT_EQ(tape::TapeCommand({"list", Temp.File("JOB.TAP")}, Out, Err), 0);
  // Out has gathered the output of all three commands, so this also checks that the two job
  // commands print nothing there.
  EXPECT_EQ(Out.str(), "$JOB" + std::string(80, ' ') + "\n*EOF*\n*EOF*\n*EOF*\n");
}

TEST(JobTapeTest, CommandErrors) {
  TTempDir Temp;
  WriteLinesAtomic(Temp.File("BAD.TXT"), {"lower"});
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Message;
  } Cases[] = {
      {{}, 64, "usage: orvix-tape"},
      {{"copy", "A", "B"}, 64, "usage: orvix-tape"},
      {{"job", Temp.File("NONE.TXT"), Temp.File("X.TAP")}, 1, "NONE.TXT"},
      {{"job", Temp.File("BAD.TXT"), Temp.File("X.TAP")}, 1, "BAD.TXT: line 1, column 1"},
      {{"list", Temp.File("NONE.TAP")}, 1, "NONE.TAP"},
  };
  for (const auto& C : Cases) {
    // Fresh streams for each case keep an earlier message from satisfying a later search.
    std::ostringstream Out, Err;
    EXPECT_EQ(tape::TapeCommand(C.Args, Out, Err), C.Status) << Err.str();
    EXPECT_NE(Err.str().find(C.Message), std::string::npos) << Err.str();
  }
  // Both failing job cases name X.TAP as their output, so one check covers an unreadable job and a
  // refused line.
  EXPECT_FALSE(FileExists(Temp.File("X.TAP"))) << "nothing is written for a bad job";
}

}  // namespace
}  // namespace orvix::test
