// The demonstration library end to end: each program of Files/Source is
// assembled from its source, loaded through the console's Load Card or
// Load Tape as an operator would, run to its halt, and its printed page is
// compared with the expected page kept beside the source.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "asm/AsmCommand.h"
#include "asm/DeckWriter.h"
#include "asm/TapeWriter.h"
#include "channels/PrintOut.h"
#include "DemoSupport.h"
#include "operator/ConsoleActions.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// The lines of the page, without the blanks at their ends.
std::vector<std::string> PrintedLines() { return RightTrimmed(Machine.PrintOut.GetLines()); }

class DemoTest : public MachineTest {
 protected:
  TAssembly Assembled(const std::string& Name) {
    if (Sources.count(Name)) return Sources[Name];
    const std::string Source = DemoSourceDir + Name + ".ASM";
    TAssembly A = Assemble(ReadLines(Source), Source);
    for (const auto& E : A.Errors) ADD_FAILURE() << E.Text();
    return Sources[Name] = A;
  }
  TAddr Symbol(const std::string& Name, const std::string& Sym) {
    return TAddr(Assembled(Name).Symbols.Find(Sym).value_or(-1));
  }
  std::map<std::string, TAssembly> Sources;

  // The program's deck on the card reader, then Load Card.
  void LoadCard(const std::string& Name) {
    const TAssembly A = Assembled(Name);
    ASSERT_TRUE(A.Ok());
    WriteFileAtomic(Temp.File(Name + ".CBN"), DeckBytes(A.Image, DeckLabel(Name)));
    Control(console::LoadCardUnit, chan::FCOPEN, 0, Temp.File(Name + ".CBN"));
    console::BILoadClick(Machine, console::LoadCardTag);
  }

  // The program's tape on drive A1, then Load Tape.
  void LoadTape(const std::string& Name) {
    const TAssembly A = Assembled(Name);
    ASSERT_TRUE(A.Ok());
    chan::DefineDevice(01201, chan::DT729);
    WriteFileAtomic(Temp.File(Name + ".BIN"), TapeBytes(A.Image));
    Control(01201, chan::FCOPEN, 0, Temp.File(Name + ".BIN"));
    console::BILoadClick(Machine, console::LoadTapeTag);
  }

  void ExpectHaltedAtTheEnd() {
    EXPECT_FALSE(cpu::CPUCheck) << console::StatusText;
    EXPECT_FALSE(chan::ChnCheck) << console::StatusText;
    EXPECT_EQ(cpu::InstCtr, DemoStop) << console::StatusText;
  }

  void ExpectPage(const std::string& Name) { EXPECT_EQ(PrintedLines(), ExpectedLines(Name)); }
};

TEST_F(DemoTest, HelloPrintsItsBannerPage) {
  LoadCard("HELLO");
  ExpectHaltedAtTheEnd();
  ExpectPage("HELLO");
}

TEST_F(DemoTest, TablePrintsSquaresRootsAndReciprocals) {
  LoadCard("TABLE");
  ExpectHaltedAtTheEnd();
  ExpectPage("TABLE");
}

TEST_F(DemoTest, StartAfterTheHaltPrintsThePageAgain) {
  for (const std::string Name : {"HELLO", "TABLE"}) {
    SCOPED_TRACE(Name);
    Machine.PrintOut.Clear();
    LoadCard(Name);
    console::BIStartClick(Machine);
    ExpectHaltedAtTheEnd();
    const std::vector<std::string> Once = ExpectedLines(Name);
    std::vector<std::string> Twice = Once;
    Twice.insert(Twice.end(), Once.begin(), Once.end());
    EXPECT_EQ(PrintedLines(), Twice);
  }
}

TEST_F(DemoTest, PidigitsLoadsFromTapeAndPrintsAThousandDecimalsOfPi) {
  LoadTape("PIDIGITS");
  ExpectHaltedAtTheEnd();
  ExpectPage("PIDIGITS");
}

// Drive B1 with a scratch tape, as TAPES wants it.
void ScratchTapeOnB1() {
  chan::DefineDevice(02201, chan::DT729);
  Control(02201, chan::FCOPEN);
}

TEST_F(DemoTest, TapesWritesReadsBackAndComparesTapeB1) {
  ScratchTapeOnB1();
  LoadCard("TAPES");
  ExpectHaltedAtTheEnd();
  ExpectPage("TAPES");
  EXPECT_EQ(Medium(Tape(02201)), TapesTape());
}

TEST_F(DemoTest, TapesGivesTheFailingVerdictWhenTheTapeChangedBeforeReading) {
  ScratchTapeOnB1();
  // Stop where the reading begins, change one data bit of record 3 (its
  // sixth word), and go on.
  stops::FetchStopAddr = uint16_t(Symbol("TAPES", "RNEXT"));
  stops::FetchStopStop = true;
  LoadCard("TAPES");
  ASSERT_EQ(cpu::InstCtr, Symbol("TAPES", "RNEXT")) << console::StatusText;
  const uint32_t Frame = (10 + 20) * 6 + 5 * 6 + 3;
  chan::TDevTAP& B1 = Tape(02201);
  B1.IOStream.Poke(Frame, B1.IOStream.Peek(Frame) ^ 0x41);  // one data bit and the parity bit
  stops::FetchStopStop = false;
  console::BIStartClick(Machine);

  EXPECT_EQ(cpu::InstCtr, Symbol("TAPES", "FAILED") + 1) << console::StatusText;
  std::vector<std::string> Page = ExpectedLines("TAPES");
  Page[11] = "RECORD  3     30 WORDS READ BACK, NOT AS WRITTEN";
  Page.back() = "VERDICT: TAPE B1 DID NOT READ BACK AS WRITTEN";
  EXPECT_EQ(PrintedLines(), Page);
}

// LIGHTS: the sense lights that are on, 1 to 4.
std::vector<int> LitLights() {
  std::vector<int> L;
  for (int N = 1; N <= 4; ++N)
    if (cpu::RegSL[N]) L.push_back(N);
  return L;
}

class LightsTest : public DemoTest {
 protected:
  void Switches(std::initializer_list<int> On) {
    for (int N = 1; N <= 6; ++N) console::SetSenseSwitch(Machine, N, false);
    for (int N : On) console::SetSenseSwitch(Machine, N, true);
  }
  // Runs on until the next fetch from the label (Load Card when not yet loaded).
  void RunTo(const std::string& Label) {
    stops::FetchStopAddr = uint16_t(Symbol("LIGHTS", Label));
    stops::FetchStopCtr = 0;
    stops::FetchStopStop = true;
    if (!Loaded) LoadCard("LIGHTS");
    else console::BIStartClick(Machine);
    Loaded = true;
    ASSERT_EQ(cpu::InstCtr, Symbol("LIGHTS", Label)) << console::StatusText;
  }
  void RunToTheHalt() {
    stops::FetchStopStop = false;
    console::BIStartClick(Machine);
    ExpectHaltedAtTheEnd();
  }
  bool Loaded = false;
};

TEST_F(LightsTest, SwitchSixSetBeforeLoadingEndsItAfterOnePass) {
  Switches({1, 3, 6});
  LoadCard("LIGHTS");
  ExpectHaltedAtTheEnd();
  ExpectPage("LIGHTS");
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 3}));  // the report lit again the lights it tested
}

TEST_F(LightsTest, TheLightsFollowTheSwitchesWhileItRuns) {
  Switches({1, 2});
  RunTo("ENDT");
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 2}));
  // The operator turns switch 2 off and switch 4 on; the next pass shows it.
  Switches({1, 4});
  RunTo("LOOP");
  RunTo("ENDT");
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 4}));
  Switches({1, 4, 6});
  RunToTheHalt();
  EXPECT_EQ(PrintedLines(), (std::vector<std::string>{"LIGHTS: SENSE SWITCH 6 ENDED THE LOOP", "",
                                                      "SENSE SWITCHES ON: 1 4 6", "SENSE LIGHTS ON:   1 4",
                                                      "THE LIGHTS FOLLOW SENSE SWITCHES 1 TO 4"}));
  // Start goes on with the loop; with switch 6 still on it reports again after one pass.
  console::BIStartClick(Machine);
  ExpectHaltedAtTheEnd();
  EXPECT_EQ(Machine.PrintOut.Count(), 10u);
}

TEST_F(LightsTest, SwitchFiveMakesTheLightsCountInBinary) {
  Switches({5});
  RunTo("ENDT");
  EXPECT_EQ(LitLights(), std::vector<int>{});  // one pass: the count is still below 2**18
  // Just before the count reaches 5 * 2**18: the next pass shows 0101.
  core::Core[Symbol("LIGHTS", "COUNT")] = 5 * (1 << 18) - 1;
  RunTo("LOOP");
  RunTo("ENDT");
  EXPECT_EQ(LitLights(), (std::vector<int>{2, 4}));
  Switches({5, 6});
  RunToTheHalt();
  EXPECT_EQ(PrintedLines(), (std::vector<std::string>{"LIGHTS: SENSE SWITCH 6 ENDED THE LOOP", "",
                                                      "SENSE SWITCHES ON: 5 6", "SENSE LIGHTS ON:   2 4",
                                                      "THE LIGHTS COUNT IN BINARY, ONE STEP EVERY 2**18 PASSES"}));
}

}  // namespace
}  // namespace orvix::test
