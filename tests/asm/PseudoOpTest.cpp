// The pseudo-operations: what each assembles, reserves and defines.
#include "AsmTestSupport.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Checks how pseudo-operations move the location counter, define symbols and build words in the
// assembler's own dialect. Program assembles a whole source and reports errors as test failures;
// At and Sym then read the resulting image and symbol table. Where only a statement's words
// matter, WordsOf is used instead. Addresses are written in octal with a leading zero, both in the
// cards and in the expectations.
class PseudoOpTest : public MachineTest {
 protected:
  TAssembly Program(const std::vector<std::string>& Lines) {
    TAssembly A = AssembleLines(Lines);
    // ADD_FAILURE does not stop the test, so every message is shown and the caller still gets the
    // assembly to examine.
    for (const auto& E : A.Errors) ADD_FAILURE() << E.Text();
    return A;
  }
  // The lookup throws when nothing was assembled at the address, so a missing word cannot pass for
  // a zero word.
  static TWord At(const TAssembly& A, TAddr Address) { return A.Image.All().at(Address); }
  // -999 stands for an undefined symbol; no test here expects it as a value.
  static int64_t Sym(const TAssembly& A, const std::string& Name) { return A.Symbols.Find(Name).value_or(-999); }
};

// With no ORG the first word goes to 0. HIGH gets the new location, 0200, not the 1 reached before
// it. X+010 is 0210, since the leading zero makes the number octal here.
TEST_F(PseudoOpTest, OrgSetsTheLocationAndItsLabel) {
  const auto A = Program({Card("", "PZE", "1"), Card("HIGH", "ORG", "0200"), Card("X", "PZE", "2"),
                          Card("", "ORG", "X+010"), Card("Y", "PZE", "3"), Card("", "END", "X")});
  EXPECT_EQ(At(A, 0), 1);
  EXPECT_EQ(At(A, 0200), 2);
  EXPECT_EQ(At(A, 0210), 3);
  EXPECT_EQ(Sym(A, "HIGH"), 0200);
  EXPECT_EQ(Sym(A, "Y"), 0210);
}

// Equates take up no location: NEXT is computed at 0100 and gives 0101, so the TRA that lands on
// 0101 refers to itself. NEG stays -3 as a symbol, but in an address it becomes 077775, its 15-bit
// complement.
TEST_F(PseudoOpTest, EquAndSynDefineValues) {
  const auto A = Program({Card("", "ORG", "0100"), Card("TAPE", "EQU", "01221"), Card("NEXT", "SYN", "*+1"),
                          Card("NEG", "EQU", "-3"), Card("", "RDS", "TAPE"), Card("", "TRA", "NEXT"),
                          Card("", "PZE", "NEG"), Card("", "END")});
  EXPECT_EQ(Sym(A, "TAPE"), 01221);
  EXPECT_EQ(Sym(A, "NEXT"), 0101);
  EXPECT_EQ(Sym(A, "NEG"), -3);
  EXPECT_EQ(At(A, 0100), 0076200001221);
  EXPECT_EQ(At(A, 0101), 0002000000101);
  EXPECT_EQ(At(A, 0102), 077775);
  // The listing shows an equated address in the location column, other values as a word.
  EXPECT_TRUE(A.Lines[1].HasLocation);
  EXPECT_EQ(A.Lines[1].Location, 01221);
  EXPECT_FALSE(A.Lines[3].HasLocation);
  // As a full word -3 is sign and magnitude: the top bit with 3 below it.
  EXPECT_EQ(A.Lines[3].Words, std::vector<TWord>{0400000000003});
}

// FIRST labels the start of 0100-0102. BES reserves 0103-0106 and puts LAST after them at 0107,
// the same place as AFTER. BSS 0 leaves the counter alone, so the empty PZE follows at 0110.
TEST_F(PseudoOpTest, BssAndBesReserveWithoutAssembling) {
  const auto A = Program({Card("", "ORG", "0100"), Card("FIRST", "BSS", "3"), Card("LAST", "BES", "4"),
                          Card("AFTER", "PZE", "LAST"), Card("", "BSS", "0"), Card("", "PZE"), Card("", "END", "AFTER")});
  EXPECT_EQ(Sym(A, "FIRST"), 0100);
  EXPECT_EQ(Sym(A, "LAST"), 0107);
  EXPECT_EQ(Sym(A, "AFTER"), 0107);
  EXPECT_EQ(At(A, 0107), 0107);
  EXPECT_EQ(At(A, 0110), 0);
  // Only the two PZE words count. The second is zero yet assembled, which is different from being
  // reserved.
  EXPECT_EQ(A.Image.All().size(), 2u);
  EXPECT_TRUE(A.Image.Reserved(0100) && A.Image.Reserved(0106));
  EXPECT_FALSE(A.Image.Reserved(0107));
}

// A minus sets the top bit, so -377777777777 and 777777777777 give the same word.
TEST_F(PseudoOpTest, OctTakesSignedAndFullWords) {
  EXPECT_EQ(WordsOf("OCT", "0,777,-1,+5,777777777777,-377777777777"),
            (std::vector<TWord>{0, 0777, 0400000000001, 5, 0777777777777, 0777777777777}));
}

TEST_F(PseudoOpTest, BcdPacksSixCharactersToAWord) {
  // H E L L O blank / W O R L D !, and a short line padded with blanks.
  EXPECT_EQ(WordsOf("BCD", "2HELLO WORLD!"), (std::vector<TWord>{0302543434660, 0664651432452}));
  EXPECT_EQ(WordsOf("BCD", "1AB"), (std::vector<TWord>{0212260606060}));
  // Blank is 60 and the digit zero is 00, so the two must not be confused when padding.
  EXPECT_EQ(WordsOf("BCD", "1 0.+-*"), (std::vector<TWord>{0600033204054}));
  EXPECT_EQ(WordsOf("BCD", "1abc"), WordsOf("BCD", "1ABC"));
}

TEST_F(PseudoOpTest, PzeAndMzeBuildWordsFromTheirParts) {
  EXPECT_EQ(WordsOf("PZE", "0100,2,5"), (std::vector<TWord>{0000005200100}));
  EXPECT_EQ(WordsOf("MZE", "0100,2,5"), (std::vector<TWord>{0400005200100}));
  EXPECT_EQ(WordsOf("MZE", ""), (std::vector<TWord>{0400000000000}));
  // Each -1 is cut to 15 bits before it is placed, so the tag between the two fields and the
  // prefix stay zero.
  EXPECT_EQ(WordsOf("PZE", "-1,,-1"), (std::vector<TWord>{0077777077777}));
}

TEST_F(PseudoOpTest, RemAndCommentsAssembleNothing) {
  const auto A = Program({"* A COMMENT LINE", "", Card("", "ORG", "0100"), Card("", "REM", "ANY TEXT HERE"),
                          Card("NOTE", "REM"), Card("", "PZE", "7"), Card("", "END")});
  EXPECT_EQ(A.Image.All().size(), 1u);
  EXPECT_EQ(At(A, 0100), 7);
  // A label on a REM is still defined, at the location of the next word.
  EXPECT_EQ(Sym(A, "NOTE"), 0100);
}

TEST_F(PseudoOpTest, EndGivesTheStartAddress) {
  EXPECT_EQ(Program({Card("", "ORG", "0100"), Card("", "PZE"), Card("GO", "PZE"), Card("", "END", "GO")}).Image.Start,
            0101);
  // Without a start address the program starts at its first word.
  EXPECT_EQ(Program({Card("", "ORG", "0100"), Card("", "PZE"), Card("", "ORG", "050"), Card("", "PZE"), Card("", "END")})
                .Image.Start,
            0100);
}

}  // namespace
}  // namespace orvix::test
