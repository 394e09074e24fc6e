// Period cards read the way IBM's 709 assembler read them: the label
// anywhere in columns 1-6, the operation from column 8 to its first blank,
// the variable field from the first non-blank of columns 12-16 to the next
// blank, the identification in 73-80.
#include <gtest/gtest.h>

#include <ostream>

#include "asm/PeriodCard.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

struct TCase {
  std::string Line;
  const char* Label;
  const char* Operation;
  std::string Operand;
  int OperandColumn;
};
void PrintTo(const TCase& C, std::ostream* Out) { *Out << "'" << C.Line << "'"; }

const TCase Cases[] = {
    {" SKIP  RCDA  \r", "SKIP", "RCDA", "", 0},
    {"X10    IOCT    L,0,2", "X10", "IOCT", "L,0,2", 16},
    {"SYSTAP EQU     1", "SYSTAP", "EQU", "1", 16},
    {"       ORG 110                      REMARK", "", "ORG", "110", 12},
    {"       ORG  -1000", "", "ORG", "-1000", 13},
    {"STARTA DEFINE  1417", "STARTA", "DEFINE", "1417", 16},
    {" PCH1      1", "PCH1", "", "1", 12},
    {" TERM", "TERM", "", "", 0},
    {" COUNT EQU                       THE NUMBER OF RECORDS", "COUNT", "EQU", "", 0},
    {"       TXL EOFA      EOF", "", "TXL", "EOFA", 12},
    {"       tra*    loop", "", "TRA", "LOOP", 16},
    {"       CLA     " + std::string(57, 'A') + "9AP31477", "", "CLA", std::string(57, 'A'), 16},
};

class PeriodCardTest : public ::testing::TestWithParam<TCase> {};

TEST_P(PeriodCardTest, SplitsTheFields) {
  const TCase& C = GetParam();
  const TPeriodCard P = ReadPeriodCard(C.Line, 7);
  EXPECT_EQ(P.Label, C.Label);
  EXPECT_EQ(P.Operation, C.Operation);
  EXPECT_EQ(P.Operand, C.Operand);
  EXPECT_EQ(P.OperandColumn, C.OperandColumn);
  EXPECT_EQ(P.Card.size(), 80u);
  EXPECT_EQ(P.Number, 7);
}

INSTANTIATE_TEST_SUITE_P(Cards, PeriodCardTest, ::testing::ValuesIn(Cases));

TEST(PeriodCardFieldsTest, IndirectFlagAndIdentification) {
  const TPeriodCard P = ReadPeriodCard("       TRA*    X" + std::string(56, ' ') + "9AP3 004", 1);
  EXPECT_TRUE(P.Indirect);
  EXPECT_EQ(P.Ident(), "9AP3 004");
  EXPECT_TRUE(ReadPeriodCard("*      ANYTHING AT ALL", 1).Comment);
}

}  // namespace
}  // namespace orvix::test
