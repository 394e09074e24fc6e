// Which dialect a source is read in: period source is recognised only by
// forms Orvix's own dialect cannot read, so the demonstration sources and
// every Orvix source stay Orvix source.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>

#include "AsmTestSupport.h"
#include "PeriodTestSupport.h"
#include "asm/AsmCommand.h"
#include "asm/DeckWriter.h"
#include "asm/Dialect.h"
#include "asm/IbmDeck.h"
#include "asm/PeriodImage.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Adds nothing to the fixture; it gives these tests their own suite name and serves as the base of
// the parameterised clue tests.
class DialectTest : public MachineTest {};

TEST_F(DialectTest, DemonstrationSourcesAreNeverPeriodSource) {
  int Files = 0;
  for (const auto& E : std::filesystem::directory_iterator(std::string(ORVIX_SOURCE_DIR) + "/Files/Source")) {
    const std::string Ext = E.path().extension().string();
    if (Ext != ".ASM" && Ext != ".INC") continue;
    ++Files;
    const auto Clue = PeriodClue(ReadLines(E.path().string()));
    // Clue is dereferenced in the failure message alone, which GoogleTest evaluates only when the
    // check fails and a clue therefore exists.
    EXPECT_FALSE(Clue) << E.path() << " line " << Clue->Line << ": " << Clue->What;
  }
  // Without this the test would pass on a folder holding no sources at all.
  EXPECT_GT(Files, 0);
}

struct TClueCase {
  std::string Line;
  const char* What;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of TClueCase; a
// failing case is then shown by its source line instead of as raw bytes.
void PrintTo(const TClueCase& C, std::ostream* Out) { *Out << "'" << C.Line << "'"; }

// Each line should give exactly the clue beside it. In the SKIP case, substr(7) drops the blank
// label field of the card and the seven characters put before it keep HTR in column 8, so the
// label starting in column 2 is what differs.
const TClueCase Clues[] = {
    {PCard("", "RTBB", "1"), "the select RTBB"},
    {PCard("S", "DEFINE", "1417"), "the pseudo-operation DEFINE"},
    {PCard("", "BCI", "1,ABCDEF"), "the pseudo-operation BCI"},
    {" SKIP  " + Card("", "HTR", "0").substr(7), "the label SKIP after column 1"},
    {PCard("", "ORG", "110"), "the variable field in column 12"},
    {"PCH1       1", "a word without an operation"},
};

class DialectClueTest : public DialectTest, public ::testing::WithParamInterface<TClueCase> {};

TEST_P(DialectClueTest, NamesWhatOnlyPeriodSourceHas) {
  const auto Clue = PeriodClue({Card("", "ORG", "0100"), "* A REMARK", GetParam().Line, Card("", "END")});
  ASSERT_TRUE(Clue);
  EXPECT_EQ(Clue->Line, 3);
  EXPECT_EQ(Clue->What, GetParam().What);
}

INSTANTIATE_TEST_SUITE_P(Forms, DialectClueTest, ::testing::ValuesIn(Clues));

// These come close to the clues above: BCD beside BCI, a label that does start in column 1, and
// operands in column 16 instead of 12.
TEST_F(DialectTest, OrvixFormsGiveNoClue) {
  EXPECT_FALSE(PeriodClue({Card("", "ORG", "0100"), Card("GO", "SPRA", "1"), Card("", "TRA*", "GO"),
                           Card("", "BCD", "1ABCDEF"), Card("", "INCLUDE", "X.INC"), Card("", "END", "GO")}));
}

class DialectCommandTest : public MachineTest {
 protected:
  // Each call overwrites the same p.s, so a test must finish its runs on one source before writing
  // the next. The deck label P expected below comes from this name.
  std::string Write(const std::vector<std::string>& Lines) {
    WriteLinesAtomic(Temp.File("p.s"), Lines);
    return Temp.File("p.s");
  }
  int Run(const std::vector<std::string>& Args) {
    Err.str("");
    return AsmCommand(Args, Err);
  }
  std::ostringstream Err;
};

const std::vector<std::string> Period = {PCard("", "ORG", "100"), PCard("GO", "RCDA"), PCard("", "TRA", "GO"),
                                         PCard("", "END", "GO")};

// The same source is run three ways: read as period source on request without a message, refused
// as Orvix source at column 12, and, with no dialect given, recognised by its first line and
// accepted with a notice in Err.
TEST_F(DialectCommandTest, TheDialectAskedForIsTaken) {
  const std::string Src = Write(Period);
  EXPECT_EQ(Run({"--dialect", "period", Src}), ExitOk);
  EXPECT_EQ(Err.str(), "");
  EXPECT_EQ(Run({"--dialect", "orvix", Src}), ExitErrors);
  EXPECT_NE(Err.str().find(Src + ":1:12: The operand field starts in column 16"), std::string::npos) << Err.str();
  EXPECT_EQ(Run({Src}), ExitOk);
  EXPECT_EQ(Err.str(), "orvix-asm: " + Src + ":1: read as period source (the variable field in column 12); "
                       "--dialect orvix reads it as Orvix source\n");
}

TEST_F(DialectCommandTest, BothDecksFromPeriodSource) {
  const std::string Src = Write(Period);
  ASSERT_EQ(Run({"-o", Temp.File("ibm.cbn"), "--deck", "ibm", "--dialect", "period", Src}), ExitOk) << Err.str();
  EXPECT_EQ(ReadWholeFile(Temp.File("ibm.cbn")), IbmDeckBytes(PeriodLines(Period)));
  ASSERT_EQ(Run({"-o", Temp.File("orvix.cbn"), "--dialect", "period", Src}), ExitOk) << Err.str();
  // An Orvix deck is made from an image, so the period assembly is converted by PeriodImage first;
  // the IBM deck above is made from the assembly directly.
  EXPECT_EQ(ReadWholeFile(Temp.File("orvix.cbn")), DeckBytes(PeriodImage(PeriodLines(Period)), "P"));
}

TEST_F(DialectCommandTest, AnIbmDeckFromOrvixSource) {
  const std::vector<std::string> Orvix = {Card("", "ORG", "0100"), Card("GO", "TRA", "GO"), Card("", "END", "GO")};
  WriteLinesAtomic(Temp.File("o.asm"), Orvix);
  ASSERT_EQ(Run({"-o", Temp.File("o.cbn"), "--deck", "ibm", Temp.File("o.asm")}), ExitOk) << Err.str();
  // The conversion runs the other way here: ImageAssembly turns the Orvix image into the form
  // IbmDeckBytes takes.
  EXPECT_EQ(ReadWholeFile(Temp.File("o.cbn")), IbmDeckBytes(ImageAssembly(AssembleLines(Orvix).Image)));
}

TEST_F(DialectCommandTest, WhatOrvixsDeckCannotHold) {
  // Location 1 holds the Orvix loader's transfer; two assemblies may load one location.
  const std::string AtOne = Write({PCard("", "ORG", "1"), PCard("", "HTR"), PCard("", "END")});
  EXPECT_EQ(Run({"-o", Temp.File("a.cbn"), AtOne}), ExitErrors);
  EXPECT_NE(Err.str().find("Location 00001 is kept for the loader's transfer"), std::string::npos) << Err.str();
  // The same source is accepted for an IBM deck, so the limit belongs to the Orvix deck and not to
  // the assembly.
  EXPECT_EQ(Run({"-o", Temp.File("a.cbn"), "--deck", "ibm", AtOne}), ExitOk) << Err.str();
  const std::string Twice = Write({PCard("", "ORG", "100"), PCard("", "HTR"), PCard("", "END"),
                                   PCard("", "ORG", "100"), PCard("", "NOP"), PCard("", "END")});
  EXPECT_EQ(Run({"-t", Temp.File("a.bin"), Twice}), ExitErrors);
  // The ORG operand 100 is decimal in period source and the message gives the location in octal:
  // 1*64 + 4*8 + 4 = 100, hence 00144.
  EXPECT_NE(Err.str().find("Location 00144 is loaded by two assemblies"), std::string::npos) << Err.str();
}

TEST_F(DialectCommandTest, BadOptions) {
  const std::string Src = Write(Period);
  // There is no status column because each case must end in ExitUsage. The source stands before
  // the lone --dialect so that the option has nothing after it to take as its value, and --deck is
  // refused twice even with equal values.
  struct {
    std::vector<std::string> Args;
    const char* Says;
  } Cases[] = {
      {{"--dialect", "fortran", Src}, "--dialect is period or orvix, not fortran"},
      {{"--deck", "ibm", Src}, "--deck ibm needs a deck file (-o)"},
      {{"-o", "a.cbn", "--deck", "share", Src}, "--deck is orvix or ibm, not share"},
      {{Src, "--dialect"}, "--dialect needs a value"},
      {{"--deck", "ibm", "--deck", "ibm", Src}, "--deck given twice"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Run(C.Args), ExitUsage) << C.Says;
    EXPECT_NE(Err.str().find(C.Says), std::string::npos) << Err.str();
  }
}

}  // namespace
}  // namespace orvix::test
