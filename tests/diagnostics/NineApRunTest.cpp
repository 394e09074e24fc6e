// IBM's 709 assembler 9AP (1958), loaded from its system tape on B1 with the
// machine's load sequence, assembling IBM's 9DAP source from A1, as the
// machine's operator ran it: 7090 mode, channels A and B, B2 and B3 scratch.
// Its printed page (the heading lines of each part, with columns 73-80 put on
// the same line by SPR 9), its punched deck and the listing it writes on B3
// are compared with what the machine gave. The files are kept outside the
// repository (ORVIX_SOFTWARE_DIR).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "channels/ChannelTestSupport.h"
#include "diagnostics/RunOutputs.h"
#include "scripting/SysCmd.h"

namespace orvix::test {
namespace {

const std::string NineAp = std::string(ORVIX_SOFTWARE_DIR) + "/9ap";

// A tape image's records as the program sees them: the 6-bit frames of each
// record, and the tape marks (as an empty record flagged Mark).
struct TTapeRecord {
  bool Mark = false;
  std::vector<uint8_t> Frames;
  bool operator==(const TTapeRecord&) const = default;
};

std::vector<TTapeRecord> TapeRecords(const std::string& File) {
  std::vector<TTapeRecord> Records;
  for (unsigned char B : ReadWholeFile(File)) {
    if (B & 0x80) {
      if ((B & 0x3F) == 017 && (B & 0x40) == 0) {  // a tape mark, even parity
        Records.push_back({true, {}});
        continue;
      }
      Records.push_back({});
    }
    if (!Records.empty() && !Records.back().Mark) Records.back().Frames.push_back(B & 0x3F);
  }
  return Records;
}

// The columns of a column-binary deck, 6 bits a byte (the marks are no data).
std::string SixBitColumns(const std::string& Deck) {
  std::string S = Deck;
  for (char& C : S) C = static_cast<char>(C & 0x3F);
  return S;
}

class NineApRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(NineAp + "/9AP.BIN")) GTEST_SKIP() << "IBM's 9AP system tape is not at " << NineAp;
    // The shared folder may be read-only: the run works on copies.
    for (const char* F : {"9AP.BIN", "SYSIN.BCD"})
      std::filesystem::copy_file(NineAp + "/" + F, Dir.File(F));
    WriteText(Dir.File("Test.INI"), "[Operation]\nOutputPath=" + Dir.File("Output") + "\n");
    WriteText(Dir.File("RUN.EC7"),
              "SET CPU 7090\nSET SENSW ALL OFF\n"
              "CONFIG ADD TAPE A1\nCONFIG ADD TAPE B1\nCONFIG ADD TAPE B2\nCONFIG ADD TAPE B3\n"
              "MOUNT TAPE B1 FILE '" + Dir.File("9AP.BIN") + "'\n"
              "MOUNT TAPE A1 FILE '" + Dir.File("SYSIN.BCD") + "'\n"
              "MOUNT TAPE B2 SCRATCH\nMOUNT TAPE B3 SCRATCH\n"
              "PRESS LOADTAPE B1\n"
              "SAVE TAPE B3 TO FILE '" + Dir.File("LISTING.BCD") + "'\n");
    Run = script::RunHostCommand(std::string(ORVIX_RUNTIME_DIR) + "/Bin/orvix-run --ini '" +
                                     Dir.File("Test.INI") + "' --timeout 600 --state --print '" +
                                     Dir.File("PRINT.TXT") + "' --punch '" + Dir.File("DECK.CBN") + "' '" +
                                     Dir.File("RUN.EC7") + "' 2>&1",
                                 Dir.Path());
    ASSERT_TRUE(Run.Ran);
  }
  TTempDir Dir;
  script::TSysCmdResult Run;
};

TEST_F(NineApRunTest, AssemblesNineDapToTheMachinesHaltPageAndDeck) {
  EXPECT_EQ(Run.ExitStatus, 0) << Run.Output;
  EXPECT_EQ(StateValue(Run.Output, "CHECK"), "0") << Run.Output;
  EXPECT_EQ(StateValue(Run.Output, "STOP"), "Stopped - Press Start") << Run.Output;
  EXPECT_EQ(StateValue(Run.Output, "IC"), "03176") << Run.Output;  // after the HPR at 03175
  EXPECT_EQ(NonEmptyLines(Dir.File("PRINT.TXT")), NonEmptyLines(NineAp + "/expected/PRINT.TXT"));
  const std::string Deck = ReadWholeFile(Dir.File("DECK.CBN"));
  const std::string Expected = ReadWholeFile(NineAp + "/expected/DECK.CBN");
  EXPECT_EQ(Deck.size() / 160, 222u);
  EXPECT_TRUE(SixBitColumns(Deck) == SixBitColumns(Expected)) << "the punched deck differs from the machine's";
}

TEST_F(NineApRunTest, WritesTheMachinesListingTape) {
  const std::vector<TTapeRecord> Got = TapeRecords(Dir.File("LISTING.BCD"));
  const std::vector<TTapeRecord> Want = TapeRecords(NineAp + "/expected/LISTING.BCD");
  ASSERT_EQ(Got.size(), Want.size());
  ASSERT_FALSE(Got.empty());
  // Every record but the last is the machine's, frame for frame.
  for (size_t I = 0; I + 1 < Got.size(); ++I)
    ASSERT_TRUE(Got[I] == Want[I]) << "record " << I + 1 << " of " << Got.size() << " differs";
  // 9AP ends the listing with WEF B3 (at 03200, just before its HPR), and a
  // WEF writes a tape mark. The kept tape has a one-frame record holding
  // the character 1 in its place, which no write through the channel (six
  // frames a word) can make; it is taken as damage to the kept copy, not as
  // what the machine wrote.
  EXPECT_TRUE(Got.back().Mark) << "the listing ends with the tape mark of 9AP's WEF";
  EXPECT_EQ(Want.back().Frames, std::vector<uint8_t>{01});
}

}  // namespace
}  // namespace orvix::test
