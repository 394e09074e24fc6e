// Every error message with the line and column it names; a source with
// errors yields no program.
#include "AsmTestSupport.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Feeds short card decks, each holding one mistake, to AssembleLines and compares the full text of
// the error that comes back. Cases() supplies source, position and message, and the first test
// loops over it, so a new message needs only a new row. The second test puts three mistakes into
// one source to check their order and the copy kept with the source line.
class ErrorTest : public MachineTest {};

struct TErrorCase {
  std::vector<std::string> Lines;
  int Line;
  // A card column counted from 1, so an operand error lies at 16 plus its offset: in X+UNDEF the
  // undefined name begins at offset 2, which gives 18. An absent field is reported where it would
  // start, such as 8 for a missing operation.
  int Column;
  // The text after the position; the test puts file name, line and column in front.
  const char* Message;
};

const std::string Org = Card("", "ORG", "0100");
// Without this card a row would also collect the missing END error and break the count of one.
const std::string End = Card("", "END");

const std::vector<TErrorCase>& Cases() {
  // Built on the first call, after Org and End, and then kept, so the returned reference stays
  // valid. Several rows sit one past the largest good value: tag 8, decrement 32768, count 64, and
  // 34359738368, which is 2^35, for a DEC integer. An unsigned OCT number may fill 36 bits, a
  // signed one 35, so -400000000000 is refused.
  static const std::vector<TErrorCase> C = {
      // the card image
      {{Org, "       CLA\tX", End}, 2, 11, "Tab character: card columns are reached with blanks"},
      {{Org, Card("", "CLA", "X") + std::string(80, ' '), End}, 2, 81, "Line is longer than 80 columns"},
      {{Org, "ABCDEFXCLA     0", End}, 2, 7, "Column 7 must be blank"},
      {{Org, "        CLA    0", End}, 2, 8, "The operation must start in column 8"},
      {{Org, " A     CLA     0", End}, 2, 1, "The label must start in column 1"},
      {{Org, "A B    CLA     0", End}, 2, 3, "Blank inside the label"},
      {{Org, "       CLA    0", End}, 2, 15, "The operand field starts in column 16"},
      {{Org, "START", End}, 2, 8, "Missing operation"},
      {{Org, Card("", "FOO", "1"), End}, 2, 8, "Unknown operation: FOO"},
      {{Org, Card("", "VLM!", "1"), End}, 2, 8, "Unknown operation: VLM!"},
      {{Org, Card("1234", "PZE"), End},
       2, 1, "Not a symbol: 1234 (1 to 6 letters, digits or points, not all digits)"},
      {{Org, Card("A", "PZE"), Card("A", "PZE"), End}, 3, 1, "Symbol A is already defined on line 2"},
      // operands
      {{Org, Card("", "CLA", "X+UNDEF"), Card("X", "PZE"), End}, 2, 18, "Undefined symbol: UNDEF"},
      {{Org, Card("", "CLA", "X,8"), Card("X", "PZE"), End}, 2, 18, "Tag must be 0 to 7"},
      {{Org, Card("", "CLA", "40000"), End}, 2, 16, "Address out of range: 40000"},
      {{Org, Card("", "TXI", "0,1,32768"), End}, 2, 20, "Decrement out of range: 32768"},
      {{Org, Card("", "CLA", "1,2,3,4"), End}, 2, 22, "Too many subfields: at most address, tag, decrement"},
      {{Org, Card("", "AXT*", "1,1"), End}, 2, 11, "No indirect addressing with AXT"},
      {{Org, Card("", "TXI*", "1,1"), End}, 2, 11, "No indirect addressing with TXI"},
      {{Org, Card("", "CLA", "1,,2"), End}, 2, 19, "No count or decrement with CLA"},
      {{Org, Card("", "VLM", "1,,64"), End}, 2, 19, "Count must be 0 to 63"},
      {{Org, Card("", "SLN1", "5"), End}, 2, 16, "SLN1 takes no address"},
      {{Org, Card("", "CHS", ",,1"), End}, 2, 18, "No decrement with CHS"},
      {{Org, Card("", "SPRA", "11"), End}, 2, 16, "SPRA needs a unit number from 1 to 10"},
      {{Org, Card("", "SPUA"), End}, 2, 16, "SPUA needs a unit number from 1 to 2"},
      {{Org, Card("", "CLA", "5/0"), End}, 2, 17, "Division by zero"},
      // pseudo-operations
      {{Org, Card("", "ORG*", "1"), End}, 2, 11, "No indirect addressing with ORG"},
      {{Card("", "ORG"), End}, 1, 16, "ORG needs an operand"},
      {{Card("", "ORG", "1,2"), End}, 1, 17, "ORG takes one operand"},
      {{Card("", "ORG", "0100000"), End}, 1, 16, "Origin out of range: 32768"},
      {{Card("", "ORG", "LATER"), Card("LATER", "PZE"), End}, 1, 16, "Symbol LATER must be defined before this line"},
      {{Org, Card("", "EQU", "5"), End}, 2, 1, "EQU needs a label"},
      {{Org, Card("A", "SYN", "B"), Card("B", "PZE"), End}, 2, 16, "Symbol B must be defined before this line"},
      {{Org, Card("", "BSS", "-1"), End}, 2, 16, "Block size out of range: -1"},
      {{Org, Card("", "OCT"), End}, 2, 16, "OCT needs at least one number"},
      {{Org, Card("", "OCT", "1,128"), End}, 2, 20, "Not an octal digit: '8'"},
      {{Org, Card("", "OCT", "1,,2"), End}, 2, 18, "Missing octal number"},
      {{Org, Card("", "OCT", "1000000000000"), End}, 2, 16, "Octal number too large for 36 bits"},
      {{Org, Card("", "OCT", "-400000000000"), End}, 2, 16, "Octal number too large for 35 bits"},
      {{Org, Card("", "DEC", "34359738368"), End}, 2, 16, "Decimal integer too large for 35 bits"},
      {{Org, Card("", "DEC", "12A"), End}, 2, 18, "Not a decimal digit: 'A'"},
      {{Org, Card("", "DEC", "1.5X"), End}, 2, 19, "Bad character in decimal number"},
      {{Org, Card("", "DEC", "1.5E"), End}, 2, 19, "Exponent needs 1 to 4 digits"},
      {{Org, Card("", "DEC", "1E39"), End}, 2, 16, "Floating-point value out of range: 1E39"},
      {{Org, Card("", "BCD", "XABCDEF"), End}, 2, 16, "BCD needs the number of words, 1 to 9, in column 16"},
      {{Org, Card("", "BCD", "1AB#"), End}, 2, 19, "No BCD code for the character '#'"},
      // locations
      {{Card("", "ORG", "1"), Card("", "PZE"), End},
       2, 8, "Location 00001 is kept for the loader's transfer to the start address"},
      {{Org, Card("", "PZE"), Org, Card("", "PZE"), End}, 4, 8, "Location 00100 is already assembled on line 2"},
      {{Card("", "ORG", "077777"), Card("", "OCT", "1,2"), End}, 2, 8, "The words would run past location 77777"},
      // the end
      {{Org, Card("", "PZE")}, 2, 1, "Missing END statement"},
      {{Org, Card("", "PZE"), End, Card("", "PZE")}, 4, 8, "Statement after END"},
      {{Org, End}, 2, 8, "Nothing assembled before END"},
      {{Org, Card("", "PZE"), Card("", "END", "NOPE")}, 3, 16, "Undefined symbol: NOPE"},
      {{Org, Card("", "PZE"), Card("", "END", "1,2")}, 3, 17, "END takes one operand, the start address"},
  };
  return C;
}

TEST_F(ErrorTest, EachErrorNamesItsLineAndColumn) {
  for (const TErrorCase& C : Cases()) {
    const auto A = AssembleLines(C.Lines, "PROG.ASM");
    // A mistake that sets off a second message fails here too: a faulty card between ORG and END
    // must not also report that nothing was assembled. The assertion ends the test at the first
    // wrong count, because the next line reads Errors[0].
    ASSERT_EQ(A.Errors.size(), 1u) << C.Message << (A.Errors.empty() ? "" : "\n" + A.Errors[0].Text());
    const TAsmError& E = A.Errors[0];
    EXPECT_EQ(E.Text(), "PROG.ASM:" + std::to_string(C.Line) + ":" + std::to_string(C.Column) + ": " + C.Message);
  }
}

TEST_F(ErrorTest, ErrorsAreCollectedInLineOrderAcrossBothPasses) {
  const auto A = AssembleLines({Org, Card("", "CLA", "NOPE"), Card("", "FOO"), Card("A", "PZE"), Card("A", "PZE"), End});
  ASSERT_EQ(A.Errors.size(), 3u);
  EXPECT_EQ(A.Errors[0].Line, 2);
  EXPECT_EQ(A.Errors[1].Line, 3);
  EXPECT_EQ(A.Errors[2].Line, 5);
  EXPECT_FALSE(A.Ok());
  // The error stays with its line for the listing.
  EXPECT_EQ(A.Lines[1].Errors.size(), 1u);
}

}  // namespace
}  // namespace orvix::test
