// Operand expressions: the location counter "*", the zero field "**",
// precedence, octal numbers, symbols and the errors with their columns.
#include "AsmTestSupport.h"
#include "asm/AsmError.h"
#include "asm/Expression.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Evaluates operand texts directly against a small fixed context and checks either the value or
// the column and message of the EAsmError thrown. The last test goes through the whole assembler
// instead, where the location moves on with each statement.
class ExpressionTest : public MachineTest {
 protected:
  TExprContext Ctx() const {
    TExprContext C;
    C.Location = 0100;
    // Knows two symbols; an empty result is what Evaluate turns into the undefined symbol error.
    C.Lookup = [](const std::string& N) -> std::optional<int64_t> {
      if (N == "A") return 5;
      if (N == "BETA.2") return 0200;
      return std::nullopt;
    };
    return C;
  }
};

struct TValueCase {
  const char* Text;
  int64_t Value;
};

// A star is a location where a term is due and a multiplication after one: *** is 0100 times 0100,
// or 010000, and 2** is 0200. Division drops the remainder before the next step, so 20/3*3 is 18.
// The last value is 2^36 - 1, the largest number accepted.
const TValueCase Values[] = {
    {"*", 0100},        {"**", 0},          {"*+1", 0101},       {"*-*", 0},         {"2**", 0200},
    {"***", 010000},    {"*/2", 040},       {"A", 5},            {"A+2*3", 11},      {"A*2+3", 13},
    {"20/3*3", 18},     {"20-5-5", 10},     {"-A", -5},          {"-A+7", 2},        {"A*-2", -10},
    {"010", 8},         {"0777", 0777},     {"0", 0},            {"100", 100},       {"BETA.2-*", 0100},
    {"68719476735", 0777777777777},
};

TEST_F(ExpressionTest, EvaluatesWithTheUsualPrecedence) {
  for (const TValueCase& C : Values) EXPECT_EQ(Evaluate(C.Text, 16, Ctx()), C.Value) << C.Text;
}

struct TErrorCase {
  const char* Text;
  int Column;
  const char* Message;
};

// Arithmetic errors point at the operator: 68719476735 fills columns 16 to 26, so the plus sign is
// at 27. The product 262144*262144 is 2^36, one too many.
const TErrorCase Errors[] = {
    {"B", 16, "Undefined symbol: B"},
    {"A+NOPE", 18, "Undefined symbol: NOPE"},
    {"A+", 18, "Missing term"},
    {"", 16, "Missing expression"},
    {"08", 17, "Digit 8 or 9 in an octal number"},
    {"A/0", 17, "Division by zero"},
    {"A)", 17, "Unexpected character ')'"},
    {"ABCDEFG", 16, "Symbol longer than 6 characters: ABCDEFG"},
    {"68719476736", 16, "Number too large"},
    {"68719476735+1", 27, "Value out of range"},
    {"262144*262144", 22, "Value out of range"},
};

TEST_F(ExpressionTest, ErrorsNameTheirColumn) {
  for (const TErrorCase& C : Errors) {
    try {
      Evaluate(C.Text, 16, Ctx());
      // Reached only if Evaluate did not throw; the loop then goes on with the next text.
      ADD_FAILURE() << C.Text;
    } catch (const EAsmError& E) {
      EXPECT_EQ(E.Column, C.Column) << C.Text;
      EXPECT_STREQ(E.what(), C.Message) << C.Text;
    }
  }
}

TEST_F(ExpressionTest, EarlierOnlyContextNamesTheRule) {
  TExprContext C = Ctx();
  C.EarlierOnly = true;
  try {
    Evaluate("LATER", 16, C);
    FAIL();
  } catch (const EAsmError& E) {
    EXPECT_STREQ(E.what(), "Symbol LATER must be defined before this line");
  }
}

TEST_F(ExpressionTest, StarIsTheLocationOfTheStatementInAProgram) {
  const auto A = AssembleLines({Card("", "ORG", "0100"), Card("HERE", "TRA", "*+2"), Card("", "TXI", "**,1,**"),
                                Card("", "PZE", "*-HERE,,*"), Card("", "END")});
  ASSERT_TRUE(A.Ok()) << A.Errors[0].Text();
  // HERE is 0100, so *+2 gives 0102.
  EXPECT_EQ(A.Image.All().at(0100), 0002000000102);
  EXPECT_EQ(A.Image.All().at(0101), 0100000100000);
  // This statement lies at 0102: *-HERE leaves 2 in the address, and the star alone puts 0102 in
  // the decrement.
  EXPECT_EQ(A.Image.All().at(0102), 0000102000002);
}

}  // namespace
}  // namespace orvix::test
