// A run stopped after some instructions, saved, restored in a new orvix-run
// and continued ends as the same run made without a break: the same
// registers, core, printed page, punched deck and tapes. For each
// demonstration program and each of IBM's 709 diagnostics.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "channels/ChannelTestSupport.h"
#include "base/FileIO.h"
#include "scripting/SysCmd.h"
#include "state/StateDocument.h"

namespace orvix::test {
namespace {

struct TProgram {
  const char* Name;
  std::string Script;  // run as a script; the deck's and tape's names are filled in
};

// These strings are initialized at run time in the order they stand, so they must stay above
// Programs, which is built from them. Diagnostics gets no slash at its end here, unlike the other
// two, so its users add one.
const std::string Cards = std::string(ORVIX_RUNTIME_DIR) + "/Files/Cards/";
const std::string Tapes = std::string(ORVIX_RUNTIME_DIR) + "/Files/Tapes/";
const std::string Diagnostics = ORVIX_DIAGNOSTICS_DIR;

std::string LoadCard(const std::string& Deck) { return "LOAD READER FILE '" + Deck + "'\nPRESS LOADCARD\n"; }
std::string Diagnostic(const std::string& Name) {
  return "CONFIG SET CHANNELS 8\nSET CPU 709\nSET SENSW ALL OFF\n" + LoadCard(Diagnostics + "/" + Name + ".CBN");
}

const TProgram Programs[] = {
    {"HELLO", LoadCard(Cards + "HELLO.CBN")},
    {"TABLE", LoadCard(Cards + "TABLE.CBN")},
    {"LIGHTS", "SET SENSW 1 ON\nSET SENSW 3 ON\nSET SENSW 6 ON\n" + LoadCard(Cards + "LIGHTS.CBN")},
    {"PIDIGITS", "CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE '" + Tapes + "PIDIGITS.BIN'\nPRESS LOADTAPE\n"},
    {"TAPES", "CONFIG ADD TAPE B1\nMOUNT TAPE B1 SCRATCH\n" + LoadCard(Cards + "TAPES.CBN")},
    {"9M01B", Diagnostic("9M01B")},
    {"9M02A", Diagnostic("9M02A")},
    {"9M03A", Diagnostic("9M03A")},
    {"9M04A", Diagnostic("9M04A")},
};

// Without this, GoogleTest would show a parameter as its raw bytes.
void PrintTo(const TProgram& P, std::ostream* Out) { *Out << P.Name; }

struct TEnd {
  int Status = -1;
  std::string Output;
  std::vector<std::string> State;  // --state and --core lines
  std::string Page, Deck;
  std::map<std::string, std::string> Media;  // unit -> medium bytes
};

class StateRoundTripTest : public ::testing::TestWithParam<TProgram> {
 protected:
  void SetUp() override {
    WriteText(Dir.File("Test.INI"), "[Operation]\nOutputPath=" + Dir.File("Output") + "\n");
    WriteText(Dir.File("RUN.EC7"), GetParam().Script);
  }

  // orvix-run with Args; Tag names the files of this run.
  TEnd Run(const std::string& Args, const std::string& Tag) {
    // Tag keeps the files of the unbroken run apart from those of the stopped and continued runs,
    // whose names are used again for the second stop.
    const std::string Page = Dir.File(Tag + ".PRN"), Deck = Dir.File(Tag + ".CBN");
    const std::string Saved = Dir.File(Tag + ".END");
    // Args follow the options common to all runs. Standard error is merged into the output, so
    // that a failing run's messages appear in the assertion text.
    const script::TSysCmdResult R = script::RunHostCommand(
        std::string(ORVIX_RUNTIME_DIR) + "/Bin/orvix-run --ini '" + Dir.File("Test.INI") +
            "' --timeout 300 --state --core 0-77777 --print '" + Page + "' --punch '" + Deck +
            "' --save-state '" + Saved + "' " + Args + " 2>&1",
        Dir.Path());
    TEnd E;
    // A command that could not be run gets -1, which fails the test's check for 0.
    E.Status = R.Ran ? R.ExitStatus : -1;
    E.Output = R.Output;
    // Keeps the lines with an equals sign, COUNT= among them, and drops those that begin with
    // orvix-run. As State is compared whole, a continued run must also reach the unbroken run's
    // total count.
    for (const std::string& L : SplitLines(R.Output))
      if (L.find('=') != std::string::npos && L.rfind("orvix-run", 0) != 0) E.State.push_back(L);
    E.Page = FileExists(Page) ? ReadWholeFile(Page) : "";
    E.Deck = FileExists(Deck) ? ReadWholeFile(Deck) : "";
    if (FileExists(Saved)) E.Media = Media(state::TStateDocument::Parse(ReadWholeFile(Saved)));
    return E;
  }

  // Every unit's medium as the saved state holds it.
  static std::map<std::string, std::string> Media(const state::TStateDocument& D) {
    std::map<std::string, std::string> M;
    for (const auto& S : D.Sections) {
      if (S.Name.rfind("Unit ", 0) != 0) continue;
      // The bytes are compared, not the way they are kept: a medium named by file in one run
      // equals the same bytes embedded in another.
      M[S.Name] = S.Get("Medium") == "File" ? ReadWholeFile(S.Get("MediumFile")) : S.GetBytes("MediumData");
    }
    return M;
  }

  // Without a COUNT= line the result is 0, which the test's check for more than 10 turns into a
  // failure.
  static int64_t Count(const TEnd& E) {
    for (const std::string& L : E.State)
      if (L.rfind("COUNT=", 0) == 0) return std::stoll(L.substr(6));
    return 0;
  }

  TTempDir Dir;
};

TEST_P(StateRoundTripTest, AContinuedRunEndsAsTheUnbrokenOne) {
  const TProgram& P = GetParam();
  if (std::string(P.Name).rfind("9M", 0) == 0 && !FileExists(Diagnostics + "/" + P.Name + ".CBN"))
    GTEST_SKIP() << "the IBM diagnostic decks are not at " << Diagnostics;
  const std::string Script = "'" + Dir.File("RUN.EC7") + "'";
  const TEnd Whole = Run(Script, "WHOLE");
  ASSERT_EQ(Whole.Status, 0) << Whole.Output;
  const int64_t Total = Count(Whole);
  // More than 10, so that the early stop is at least 1. A total of 1000 is stopped at 100 and, by
  // integer division, at 666.
  ASSERT_GT(Total, 10) << Whole.Output;

  // Stopped at two places: early, and two thirds of the way.
  for (const int64_t Stop : {Total / 10, 2 * Total / 3}) {
    const std::string Mid = Dir.File("MID.STATE");
    const TEnd First = Run("--instructions " + std::to_string(Stop) + " --save-state '" + Mid + "' " + Script, "FIRST");
    ASSERT_EQ(First.Status, 0) << First.Output;
    ASSERT_NE(First.Output.find("STOP=Stopped - Instruction count reached\n"), std::string::npos) << First.Output;
    ASSERT_EQ(Count(First), Stop) << First.Output;

    // No script is given: the cards, the tapes and the page printed so far must come from the
    // saved state, since the results are compared with those of the whole run.
    const TEnd Rest = Run("--restore-state '" + Mid + "'", "REST");
    ASSERT_EQ(Rest.Status, 0) << Rest.Output;
    EXPECT_EQ(Rest.State, Whole.State) << "stopped at " << Stop;
    EXPECT_EQ(Rest.Page, Whole.Page) << "stopped at " << Stop;
    EXPECT_EQ(Rest.Deck, Whole.Deck) << "stopped at " << Stop;
    EXPECT_EQ(Rest.Media, Whole.Media) << "stopped at " << Stop;
  }
}

// The program names become part of the test names, so they must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Programs, StateRoundTripTest, ::testing::ValuesIn(Programs),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvix::test
