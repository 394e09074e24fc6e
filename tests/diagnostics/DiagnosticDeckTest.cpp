// IBM's own 709 processor diagnostics, run in the batch runner as their
// customer engineers ran them: eight channels, 709 mode, sense switches off,
// the deck loaded with Load Card. Each prints its title, runs one pass, reads
// on for a next deck that is not there and halts; a failing test prints an
// error report on the page instead. The decks are kept outside the
// repository (ORVIX_DIAGNOSTICS_DIR), with the page each one gives on the
// machine.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "channels/ChannelTestSupport.h"
#include "base/FileIO.h"
#include "diagnostics/RunOutputs.h"
#include "scripting/SysCmd.h"

namespace orvix::test {
namespace {

struct TDeck {
  const char* Name;
  TAddr HtrAt;  // where the final HTR is (the counter then shows its target)
};

const TDeck Decks[] = {
    {"9M01B", 1},  // fixed-point and logical arithmetic, shifts, control
    {"9M02A", 1},  // indicators, trap mode, MQ/AC/SI transfers
    {"9M03A", 0},  // indexing
    {"9M04A", 1},  // channel tests and transfers, channels A-H
};

void PrintTo(const TDeck& D, std::ostream* Out) { *Out << D.Name; }

const std::string DeckDir = ORVIX_DIAGNOSTICS_DIR;

class DiagnosticDeckTest : public ::testing::TestWithParam<TDeck> {
 protected:
  TTempDir Dir;
};

TEST_P(DiagnosticDeckTest, PrintsTheMachinesPageAndHaltsWhereTheMachineDoes) {
  const TDeck& D = GetParam();
  const std::string Deck = DeckDir + "/" + D.Name + ".CBN";
  if (!FileExists(Deck)) GTEST_SKIP() << "the IBM diagnostic decks are not at " << DeckDir;
  WriteText(Dir.File("Test.INI"), "[Operation]\nOutputPath=" + Dir.File("Output") + "\n");
  WriteText(Dir.File("RUN.EC7"), "CONFIG SET CHANNELS 8\nSET CPU 709\nSET SENSW ALL OFF\n"
                                 "LOAD READER FILE '" + Deck + "'\nPRESS LOADCARD\n");
  const std::string Page = Dir.File("PAGE.TXT");
  const script::TSysCmdResult R = script::RunHostCommand(
      std::string(ORVIX_RUNTIME_DIR) + "/Bin/orvix-run --ini '" + Dir.File("Test.INI") +
          "' --timeout 300 --state --core 0-1 --print '" + Page + "' '" + Dir.File("RUN.EC7") + "' 2>&1",
      Dir.Path());
  ASSERT_TRUE(R.Ran);
  EXPECT_EQ(R.ExitStatus, 0) << R.Output;
  EXPECT_EQ(StateValue(R.Output, "CHECK"), "0") << R.Output;
  EXPECT_EQ(StateValue(R.Output, "STOP"), "Stopped - Press Start") << R.Output;
  // The halt is an HTR at its place, and the counter holds its target.
  const std::string Word = StateValue(R.Output, codes::IntToOct(D.HtrAt, 5));
  ASSERT_EQ(Word.size(), 12u) << R.Output;
  EXPECT_EQ(Word.substr(0, 4), "0000") << "not an HTR: " << Word;  // the operation code
  EXPECT_EQ(StateValue(R.Output, "IC"), Word.substr(7)) << R.Output;
  EXPECT_EQ(NonEmptyLines(Page), NonEmptyLines(DeckDir + "/" + D.Name + ".expected"));
}

INSTANTIATE_TEST_SUITE_P(IBM709, DiagnosticDeckTest, ::testing::ValuesIn(Decks),
                         [](const auto& Info) { return std::string("Deck") + Info.param.Name; });

}  // namespace
}  // namespace orvix::test
