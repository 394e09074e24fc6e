// Period statements one at a time: the word each instruction form and each
// pseudo-operation assembles, the value it shows, the label it defines.
#include <gtest/gtest.h>

#include <ostream>

#include "PeriodTestSupport.h"
#include "asm/PeriodListing.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Assembles small period sources and checks the words, locations, symbols, shown values and
// punches that result. Single statements come from tables and are wrapped by One between fixed ORG
// cards, so their location and the address of Y are known in advance. The remaining tests write
// out whole sources, for matters that need several cards, such as forward references or a second
// assembly after an END. The last test needs no source: it formats given words directly.
struct TCase {
  const char* Op;
  const char* Field;
  std::vector<TWord> Words;
};
// GoogleTest finds this function by its argument type and prints the statement itself when a case
// fails.
void PrintTo(const TCase& C, std::ostream* Out) { *Out << C.Op << " " << C.Field; }

class PeriodStatementTest : public MachineTest {
 protected:
  // ORG 100 (0144), the statement (label X), Y a word at 128 (0200), END.
  TPeriodAssembly One(const std::string& Op, const std::string& Field) {
    // X is at 100, so * in a field gives 0144 and *+1 gives 0145. The second ORG fixes Y at 0200
    // whatever number of words the statement assembles.
    return PeriodLines({PCard("", "ORG", "100"), PCard("X", Op, Field), PCard("", "ORG", "128"),
                        PCard("Y", "", "0"), PCard("", "END")});
  }
};

// Each word is twelve octal digits. For TXI Y,4,-1 they read prefix 1, decrement 77777, tag 4,
// address 00200: the negative decrement is reduced to 15 bits. In HTR 0,0,+35*512 the product is
// 17920, octal 43000, and lands in the decrement. CAL 010 shows that a leading zero does not make
// a number octal, since the address is 012, decimal 10.
const TCase Instructions[] = {
    // Selects with the channel letter and the unit in the address.
    {"RTBB", "1", {0076200002221}},
    {"WTDB", "3", {0076600002203}},
    {"RTDA", "**", {0076200001200}},
    {"WTBH", "2", {0076600010222}},
    {"RCDA", "", {0076200001321}},
    {"WPUA", "", {0076600001341}},
    {"WPRA", "", {0076600001361}},
    {"WPDA", "", {0076600001361}},
    {"RPRC", "", {0076200003361}},
    {"SPRA", "9", {0076000001371}},
    {"SPUA", "2", {0076000001342}},
    {"SPTA", "", {0076000001360}},
    {"BSRB", "2", {0076400002202}},
    {"BSFA", "1", {0476400001201}},
    {"REWB", "2", {0077200002202}},
    {"WEFB", "1", {0077000002201}},
    {"RUNA", "3", {0477200001203}},
    {"BTTB", "", {0076000002000}},
    {"ETTA", "", {0476000001000}},
    // Channel instructions of the machine's table.
    {"RCHB", "Y", {0454000000200}},
    {"LCHA", "Y", {0054400000200}},
    {"TCOB", "*", {0006100000144}},
    {"TEFA", "Y", {0003000000200}},
    {"TRCB", "*+1", {0402200000145}},
    // The numbered +0760/-0760 rows.
    {"SWT", "3", {0076000000163}},
    {"SLN", "1", {0076000000141}},
    {"SLT", "4", {0476000000144}},
    // Address, tag, decrement; numbers are decimal; ** is zero.
    {"CLA", "Y,4", {0050000400200}},
    {"CAL", "010", {0450000000012}},
    {"ACL", "**,1", {0036100100000}},
    {"STA", "*+2", {0062100000146}},
    {"CLA*", "Y", {0050060000200}},
    {"HTR", "0,0,+35*512", {0043000000000}},
    {"SIR", "1", {0005500000001}},
    {"TXI", "Y,4,-1", {0177777400200}},
    {"TXL", "Y,4,0", {0700000400200}},
    {"TIX", "0,0,155*512", {0233000000000}},
    {"TXH", "0,0,-35*512", {0335000000000}},
    {"IOCD", "3,0,21", {0000025000003}},
    {"IOCP", "Y,,1", {0400001000200}},
    {"IORT", "110,0,-1", {0377777000156}},
    // The prefix pseudo-operations and the word without an operation.
    {"PZE", "1,2,3", {0000003200001}},
    {"MZE", "", {0400000000000}},
    {"PON", "1", {0100000000001}},
    {"MON", "1", {0500000000001}},
    {"PTW", "Y", {0200000000200}},
    {"MTW", "Y", {0600000000200}},
    {"PTH", "", {0300000000000}},
    {"MTH", "-1", {0700000077777}},
    {"", "Y,2,18*512", {0022000200200}},
    // Numbers and characters.
    {"OCT", "7,-1,777777777777", {07, 0400000000001, 0777777777777}},
    {"DEC", "128,-3,1.0", {0200, 0400000000003, 0201400000000}},
    {"BCD", "1ABC 12", {0212223600102}},
    {"BCD", "2 PAGE", {0604721272560, 0606060606060}},
    {"BCI", "1,FUL000", {0266443000000}},
};

class PeriodInstructionTest : public PeriodStatementTest, public ::testing::WithParamInterface<TCase> {};

TEST_P(PeriodInstructionTest, AssemblesItsWords) {
  const TCase& C = GetParam();
  const auto A = One(C.Op, C.Field);
  ASSERT_TRUE(A.Ok()) << Messages(A);
  EXPECT_EQ(A.Parts[0].Lines[1].Words, C.Words);
  EXPECT_EQ(A.Parts[0].Lines[1].Location, 0144);
}

INSTANTIATE_TEST_SUITE_P(Forms, PeriodInstructionTest, ::testing::ValuesIn(Instructions));

TEST_F(PeriodStatementTest, BcdWithoutCountIsTenWordsOfColumns13To72) {
  // PCard leaves this card ten characters long. Two blanks follow, so column 12, where a count
  // could stand, is blank and the A falls in column 13. The subtraction is unsigned and needs a
  // card of at most 12 characters.
  std::string Card = PCard("T", "BCD");
  Card += std::string(12 - Card.size(), ' ') + "A";
  const auto A = PeriodLines({PCard("", "ORG", "100"), Card, PCard("N", ""), PCard("", "END")});
  ASSERT_TRUE(A.Ok()) << Messages(A);
  ASSERT_EQ(A.Parts[0].Lines[1].Words.size(), 10u);
  EXPECT_EQ(A.Parts[0].Lines[1].Words[0], 0216060606060);
  // The ten words fill 100 to 109, so the next label is at 110, octal 0156. Text of 60 columns at
  // six characters a word gives the ten.
  EXPECT_EQ(A.Parts[0].Symbols.Find("N"), 0156);
}

// Follows one location counter through the cards. -1000 modulo 32768 is 31768, octal 76030; BSS 4
// moves it to 76034 and BES 2 to 76036. BSS labels the first word of its block, BES the word after
// it. D is equated to a symbol defined later, which works here because an equate, unlike ORG, may
// refer forward.
TEST_F(PeriodStatementTest, LabelsEquatesAndBlocks) {
  const auto A = PeriodLines({
      PCard("", "ORG", "-1000"),       // 76030
      PCard("A", "BSS", "4"),          // 76030-76033
      PCard("B", "BES", "2"),          // 76034-76035, B = 76036
      PCard("C", "EQU", "-1"),         // 77777
      PCard("D", "SYN", "LATER+1"),    // defined further on
      PCard("E", "DEFINE", "1417"),    // octal
      PCard("F", "EQU"),               // an empty field is 0
      PCard("LATER", "PZE", "D,,E"),   // 76036
      PCard("", "END", "A")});
  ASSERT_TRUE(A.Ok()) << Messages(A);
  const auto& S = A.Parts[0].Symbols;
  EXPECT_EQ(S.Find("A"), 076030);
  EXPECT_EQ(S.Find("B"), 076036);
  // The symbol keeps its signed value; the same line's shown value, checked below, is the 15-bit
  // form 077777.
  EXPECT_EQ(S.Find("C"), -1);
  EXPECT_EQ(S.Find("D"), 076037);
  EXPECT_EQ(S.Find("E"), 01417);
  EXPECT_EQ(S.Find("F"), 0);
  // D,,E puts 01417 in the decrement and 76037 in the address.
  EXPECT_EQ(A.Parts[0].Lines[7].Words, std::vector<TWord>{0001417076037});
  std::vector<std::optional<TAddr>> Shown;
  for (const auto& L : A.Parts[0].Lines) Shown.push_back(L.Value);
  // One entry a card, in source order. The PZE has no shown value because it assembles a word,
  // while the END shows its start address.
  EXPECT_EQ(Shown, (std::vector<std::optional<TAddr>>{076030, 076030, 076036, 077777, 076037, 01417, 0,
                                                      std::nullopt, 076030}));
  EXPECT_EQ(A.Parts[0].Start, 076030);
}

// Both assemblies define X, and no duplicate is reported, so symbols do not carry over. The
// location does not either: the first X is at 0 for want of an ORG, the second at 5. The empty
// line after the last END opens no third part.
TEST_F(PeriodStatementTest, EachEndClosesAnAssemblyOfItsOwn) {
  const auto A = PeriodLines({PCard("", "REM", "FIRST"), "                       TITLE LINE 2",
                              PCard("X", "PZE", "X"), PCard("", "END", "X"), PCard("", "ORG", "5"),
                              PCard("X", "PZE", "X"), PCard("", "FUL"), PCard("", "TCD", "X"), PCard("", "END"),
                              ""});
  ASSERT_TRUE(A.Ok()) << Messages(A);
  ASSERT_EQ(A.Parts.size(), 2u);
  // The REM card and the card with text only from column 24 both count as heading, as they come
  // before any statement.
  EXPECT_EQ(A.Parts[0].Heading.size(), 2u);
  EXPECT_EQ(A.Parts[0].Punches.size(), 1u);
  EXPECT_EQ(A.Parts[0].Punches[0].Words, std::vector<TWord>{0});
  EXPECT_TRUE(A.Parts[1].Heading.empty());
  EXPECT_TRUE(A.Parts[1].FullCards);
  // The PZE word and the TCD transfer are separate entries in source order; FUL sets a flag and
  // adds none.
  ASSERT_EQ(A.Parts[1].Punches.size(), 2u);
  EXPECT_EQ(A.Parts[1].Punches[0].Words, std::vector<TWord>{5});
  EXPECT_TRUE(A.Parts[1].Punches[1].Transfer);
  EXPECT_EQ(A.Parts[1].Punches[1].Address, 5);
}

// The layout, not the word, decides how the top bit is read. 0450000076055 as an instruction gives
// a minus sign and 0500, whereas 0606060606060 as characters keeps its leading 6 and gets no sign.
// Plus is printed only by the Signed layout; the others leave a blank. Indicators joins the right
// half into six digits, with no separate tag.
TEST_F(PeriodStatementTest, ListingLayouts) {
  struct {
    TWord W;
    TWordLayout Layout;
    const char* Text;
  } Cases[] = {
      {0076200001321, TWordLayout::Instruction, " 0762 00 0 01321"},
      {0450000076055, TWordLayout::Instruction, "-0500 00 0 76055"},
      {0700000476060, TWordLayout::Prefix, "-3 00000 4 76060"},
      {0773737373737, TWordLayout::Signed, "-373737373737"},
      {03, TWordLayout::Signed, "+000000000003"},
      {0606060606060, TWordLayout::Characters, " 606060606060"},
      {0005500000001, TWordLayout::Indicators, " 0055 00  000001"},
  };
  for (const auto& C : Cases) EXPECT_EQ(WordText(C.W, C.Layout), C.Text);
}

}  // namespace
}  // namespace orvix::test
