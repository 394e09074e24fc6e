// Faults in period source: each reported as FILE:LINE:COLUMN: message at the
// column of the fault, the rest of the source still assembled.
#include <gtest/gtest.h>

#include <ostream>

#include "PeriodTestSupport.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Runs each faulty source through the period assembler and compares the complete error text,
// position included. A case holds only its faulty cards; the parameterised test puts an ORG before
// them and a CLA and an END after them. PeriodLines assembles the result under the name T.S, and
// Messages joins the errors one a line. A source without END needs a test of its own, because the
// shared frame supplies one.
struct TCase {
  std::vector<std::string> Lines;  // between ORG 100 and END
  const char* Message;             // line 2 is the first of Lines; one a line
};
void PrintTo(const TCase& C, std::ostream* Out) { *Out << C.Message; }

// PCard puts the operation in column 8 and, after a three-letter operation, the field in column
// 12. The expected columns follow from that: in "1,9" the 9 stands in column 14. With BCI "    0,"
// the zero is in column 16 and the text would begin in column 18; ten words of six characters
// would then reach column 77.
const TCase Cases[] = {
    {{PCard("", "RTBX", "1")}, "T.S:2:8: Unknown operation: RTBX"},
    {{PCard("", "CLA", "NONE")}, "T.S:2:12: Undefined symbol: NONE"},
    {{PCard("", "CLA", "1,9")}, "T.S:2:14: Tag must be 0 to 7"},
    {{PCard("", "TXI", "1,2,3,4")}, "T.S:2:17: Too many subfields: at most address, tag, decrement"},
    {{PCard("X", "PZE"), PCard("X", "PZE")}, "T.S:3:1: Symbol X is already defined on line 2"},
    {{PCard("", "BCD", "A")}, "T.S:2:12: BCD needs the number of words, 1 to 9 or 0 for 10"},
    {{PCard("", "BCI", "1ABCDEF")}, "T.S:2:13: BCI needs a comma after the number of words"},
    {{PCard("", "BCI", "    0,")}, "T.S:2:16: The characters would run into column 73"},
    {{PCard("", "BCD", "1AB\"DEF")}, "T.S:2:15: No BCD code for the character '\"'"},
    {{PCard("", "OCT", "1,8")}, "T.S:2:14: Not an octal digit: '8'"},
    {{PCard("", "DEC", "1X")}, "T.S:2:13: Not a decimal digit: 'X'"},
    {{PCard("", "EQU", "5")}, "T.S:2:1: EQU needs a label"},
    {{PCard("", "ORG", "LATER"), PCard("LATER", "PZE")}, "T.S:2:12: Symbol LATER must be defined before this line"},
    {{PCard("", "BSS", "-1")}, "T.S:2:12: Block size out of range: -1"},
    {{PCard("A", "SYN", "B"), PCard("B", "SYN", "A")}, "T.S:2:12: Undefined symbol: B\nT.S:3:12: Undefined symbol: A"},
    {{PCard("", "PZE*", "1")}, "T.S:2:11: No indirect addressing with PZE"},
    {{PCard("", "TXI*", "1")}, "T.S:2:11: No indirect addressing with TXI"},
    {{"ABCDEFGCLA 1"}, "T.S:2:7: Column 7 must be blank"},
    {{"         CLA 1"}, "T.S:2:10: The operation must start in column 8"},
    {{" A B   CLA 1"}, "T.S:2:3: Blank inside the label"},
    {{"       CLA\t1"}, "T.S:2:11: Tab character: card columns are reached with blanks"},
    {{std::string(81, ' ')}, "T.S:2:81: Line is longer than 80 columns"},
};

class PeriodErrorTest : public MachineTest, public ::testing::WithParamInterface<TCase> {};

// The whole text is compared, so a second message caused by the same fault fails the case too. The
// final newline is added here because Messages ends each error with one.
TEST_P(PeriodErrorTest, NamesTheLineAndColumn) {
  std::vector<std::string> Lines = {PCard("", "ORG", "100")};
  Lines.insert(Lines.end(), GetParam().Lines.begin(), GetParam().Lines.end());
  // This card follows the faulty ones and is next to last, which is why its index below is
  // Lines.size() - 2 however many cards the case has.
  Lines.push_back(PCard("", "CLA", "*"));
  Lines.push_back(PCard("", "END"));
  const auto A = PeriodLines(Lines);
  EXPECT_EQ(Messages(A), std::string(GetParam().Message) + "\n");
  // The statement after the fault is assembled all the same.
  EXPECT_EQ(A.Parts.at(0).Lines.at(Lines.size() - 2).Words.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, PeriodErrorTest, ::testing::ValuesIn(Cases));

using PeriodMissingEndTest = MachineTest;

TEST_F(PeriodMissingEndTest, IsReportedAtTheLastLine) {
  const auto A = PeriodLines({PCard("", "ORG", "100"), PCard("", "CLA", "*")});
  EXPECT_EQ(Messages(A), "T.S:2:1: Missing END statement\n");
}

}  // namespace
}  // namespace orvix::test
