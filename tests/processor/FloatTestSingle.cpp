// Single-precision floating-point instructions run through fetch and execute.
#include "processor/FloatTestSupport.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

using namespace op;
// Checks single-precision arithmetic bit by bit, with tables of register and storage contents
// before and after one instruction. RunRows takes each row through the same path: clear the
// indicators, load storage and registers, step once, compare. Expected words come from the
// reference conversions FltRef and DblRef where the result is an ordinary normalized number, and
// are written in octal where it is unnormalized or a special form. The first test pins those
// conversions to fixed octal words, since the other tables rest on them.
constexpr TWord FRN = (TWord(0760) << 24) | 011;

struct TRow {
  const char* Name;
  TWord Word;   // the instruction
  // The sign stands apart from the magnitude, so {true, 0} and {false, 0} tell minus zero from
  // plus zero; in the MQ the same difference is Minus against 0.
  TAcc AC;      // before
  TWord MQ, Op; // MQ before, C(Y)
  TAcc ExpAC;   // after
  TWord ExpMQ;
  // Last and defaulted, so only the rows that expect a divide check have to give it.
  bool Dvc = false;
};

class FloatSingleTest : public FloatTest {
 protected:
  static void RunRows(const std::vector<TRow>& Rows) {
    for (const TRow& R : Rows) {
      SCOPED_TRACE(R.Name);
      // The two divide check rows stand next to each other: without this reset the second could
      // pass on the indicator left by the first.
      OvfInd = MQOInd = DvcInd = false;
      core::SetCore(Machine, Y, R.Op);
      LoadRegs(R.AC, R.MQ);
      Step(R.Word);
      EXPECT_EQ(AC(), R.ExpAC);
      EXPECT_EQ(RegMQ, R.ExpMQ) << std::oct << RegMQ;
      EXPECT_EQ(DvcInd, R.Dvc);
      EXPECT_FALSE(OvfInd);
      EXPECT_FALSE(MQOInd);
      EXPECT_EQ(RegSI, SIMark) << "single precision leaves the indicators";
      ExpectNoTrap();
    }
  }
};

// The reference conversion agrees with the machine's own forms.
TEST_F(FloatSingleTest, ReferenceConversionGivesTheMachineForms) {
  // The characteristic is the exponent plus 0200, and the fraction follows as nine octal digits:
  // 0200 with .4 is 0.5. In -3.0 the sign adds 0400 to the characteristic 0202, and .6 (0.75) x 4
  // gives 3.
  EXPECT_EQ(FltRef(0.5), 0200400000000);
  EXPECT_EQ(FltRef(1.0), 0201400000000);
  EXPECT_EQ(FltRef(-3.0), 0602600000000);
  // The low word's characteristic is 27 (033) below the high word's 0201, thus 0146, which scales
  // by 2^-26; the fraction .04 is 2^-4, together 2^-30.
  EXPECT_EQ(DblRef(1.0 + 0x1p-30).Low, 0146040000000);
  EXPECT_EQ(PairValue(DblRef(1.0 + 0x1p-40).High, DblRef(1.0 + 0x1p-40).Low), 1.0 + 0x1p-40);
  EXPECT_EQ(WordValue(0146200000000), 0x1p-28);
}

TEST_F(FloatSingleTest, AddAndSubtract) {
  const TPair Small = DblRef(1.0 + 0x1p-30);
  // The unnormalized forms keep the larger characteristic: 1.0 - 0.75 stays 0201 with fraction .1,
  // that is 2 x 1/8 = 0.25. A zero fraction keeps its characteristic there too, while FAD gives a
  // true zero. The MQ's characteristic is again 27 lower: 0201 gives 0146, 0200 gives 0145.
  std::vector<TRow> Rows = {
      {"FAD 0.5 + 0.5", Inst(FAD, Y), Acc(FltRef(0.5)), 0, FltRef(0.5), Acc(0201400000000),
       0146000000000},
      {"FAD 1.5 + -0.25 exchanges the operands", Inst(FAD, Y), Acc(FltRef(1.5)), 0, FltRef(-0.25),
       Acc(FltRef(1.25)), DblRef(1.25).Low},
      {"FAD of 2^-30 to 1.0 leaves the low bits in the MQ", Inst(FAD, Y), Acc(FltRef(1.0)), 0,
       FltRef(0x1p-30), Acc(Small.High), Small.Low},
      {"FAD of opposite values is zero with the AC sign (plus)", Inst(FAD, Y), Acc(FltRef(0.75)), 0,
       FltRef(-0.75), {false, 0}, 0},
      {"FAD of opposite values is zero with the AC sign (minus)", Inst(FAD, Y), Acc(FltRef(-0.75)),
       0, FltRef(0.75), {true, 0}, Minus},
      {"FSB 1.0 - 0.25", Inst(FSB, Y), Acc(FltRef(1.0)), 0, FltRef(0.25), Acc(FltRef(0.75)),
       DblRef(0.75).Low},
      {"FAM -1.0 + |-0.5|", Inst(FAM, Y), Acc(FltRef(-1.0)), 0, FltRef(-0.5), Acc(FltRef(-0.5)),
       DblRef(-0.5).Low},
      {"FSM 1.0 - |-0.5|", Inst(FSM, Y), Acc(FltRef(1.0)), 0, FltRef(-0.5), Acc(FltRef(0.5)),
       DblRef(0.5).Low},
      {"UFA 1.0 + -0.75 stays unnormalized", Inst(UFA, Y), Acc(FltRef(1.0)), 0, FltRef(-0.75),
       Acc(0201100000000), 0146000000000},
      {"UAM -0.5 + |-0.5| keeps sign and characteristic", Inst(UAM, Y), Acc(FltRef(-0.5)), 0,
       FltRef(-0.5), {true, 0200000000000}, 0545000000000},
      {"UFS 1.0 - 0.5", Inst(UFS, Y), Acc(FltRef(1.0)), 0, FltRef(0.5), Acc(0201200000000),
       0146000000000},
      {"USM 1.0 - |-0.25|", Inst(USM, Y), Acc(FltRef(1.0)), 0, FltRef(-0.25), Acc(0201300000000),
       0146000000000},
      // Characteristics 64 and more apart: the smaller operand is shifted out entirely.
      {"FAD 1.0 + 2^64, the AC shifted out", Inst(FAD, Y), Acc(FltRef(1.0)), 0, FltRef(0x1p64),
       Acc(FltRef(0x1p64)), DblRef(0x1p64).Low},
      {"FSB 2^-70 - 1.0, the AC shifted out", Inst(FSB, Y), Acc(FltRef(0x1p-70)), 0, FltRef(1.0),
       Acc(FltRef(-1.0)), DblRef(-1.0).Low},
      {"UFA 2^100 + 1.0, the storage operand shifted out", Inst(UFA, Y), Acc(FltRef(0x1p100)), 0,
       FltRef(1.0), Acc(FltRef(0x1p100)), DblRef(0x1p100).Low},
      {"UFA 2^63 + -1.0 at 63 places, shifted out", Inst(UFA, Y), Acc(FltRef(-1.0)), 0,
       FltRef(0x1p63), Acc(FltRef(0x1p63)), DblRef(0x1p63).Low},
  };
  RunRows(Rows);
}

TEST_F(FloatSingleTest, RoundMultiplyAndDivide) {
  // The square is 1 + 2^-25 + 2^-52, which a double holds exactly; the last term falls into the
  // low word.
  const TPair Square = DblRef((1.0 + 0x1p-26) * (1.0 + 0x1p-26));
  // In the FDP rows a dividend fraction not below the divisor's is first shifted one place,
  // raising its characteristic by one: 1.5 / 0.5 goes from 0201 to 0202, and the remainder gets
  // 0202 - 033 = 0147. For 1.0 / 0.75 no shift is needed, hence 0146. A dividend fraction of twice
  // the divisor's or more, as .4 against .2, is a divide check: the AC is kept, but the MQ loses
  // its 5.0.
  std::vector<TRow> Rows = {
      {"FRN adds one when the MQ's leading bit is 1", FRN, Acc(0201400000000), 0146400000000, 0,
       Acc(0201400000001), 0146400000000},
      {"FRN leaves the AC when that bit is 0", FRN, Acc(0601400000000), 0146377777777, 0,
       Acc(0601400000000), 0146377777777},
      {"FRN carrying out renormalizes", FRN, Acc(0601777777777), 0146400000000, 0,
       Acc(0602400000000), 0146400000000},
      {"FMP 1.5 x -2.5", Inst(FMP, Y), Acc(FltRef(7.0)), FltRef(1.5), FltRef(-2.5),
       Acc(FltRef(-3.75)), DblRef(-3.75).Low},
      {"FMP keeps the low half in the MQ", Inst(FMP, Y), {}, FltRef(1.0 + 0x1p-26),
       FltRef(1.0 + 0x1p-26), Acc(Square.High), Square.Low},
      {"FMP by plus zero: AC zero with the product sign, MQ keeps its sign", Inst(FMP, Y),
       Acc(FltRef(3.0)), FltRef(-1.0), 0, {true, 0}, Minus},
      {"FMP by minus zero", Inst(FMP, Y), Acc(FltRef(3.0)), FltRef(-1.0), Minus, {false, 0}, Minus},
      {"FMP of a minus zero MQ", Inst(FMP, Y), {}, Minus, FltRef(1.0), {true, 0}, Minus},
      {"UFM 0.5 x 0.5 stays unnormalized", Inst(UFM, Y), {}, FltRef(0.5), FltRef(0.5),
       Acc(0200200000000), 0145000000000},
      {"FDP 1.5 / 0.5: remainder zero in the AC", Inst(FDP, Y), Acc(FltRef(1.5)), 0, FltRef(0.5),
       Acc(0147000000000), FltRef(3.0)},
      // Quotient truncated; remainder 1.0 - 0.75 x quotient = 2^-28, unnormalized.
      {"FDP 1.0 / 0.75 leaves the remainder", Inst(FDP, Y), Acc(FltRef(1.0)), 0, FltRef(0.75),
       Acc(0146200000000), FltRef(4.0 / 3.0)},
      {"FDP -1.0 / 0.5: remainder keeps the dividend's sign", Inst(FDP, Y), Acc(FltRef(-1.0)), 0,
       FltRef(0.5), {true, 0147000000000}, FltRef(-2.0)},
      {"FDP of a zero dividend gives plus zero", Inst(FDP, Y), {true, 0200000000000}, FltRef(5.0),
       FltRef(0.5), {false, 0}, Minus},
      {"FDP by half the dividend's fraction: divide check", Inst(FDP, Y), Acc(FltRef(1.0)),
       FltRef(5.0), 0200200000000, Acc(FltRef(1.0)), 0, true},
      {"FDP by zero: divide check, MQ zero with the quotient sign", Inst(FDP, Y), Acc(FltRef(-1.0)),
       FltRef(5.0), 0, Acc(FltRef(-1.0)), Minus, true},
  };
  RunRows(Rows);
}

TEST_F(FloatSingleTest, FloatingDivideOrHaltIsNotHandled) {
  // 1.0 / 0.5 is a quotient FDP can form, so the operands give no cause for a divide check.
  core::SetCore(Machine, Y, FltRef(0.5));
  LoadRegs(Acc(FltRef(1.0)), FltRef(2.0));
  ExpectUnhandled(Inst(FDH, Y), "FDH ");
  EXPECT_FALSE(DvcInd);
}

}  // namespace
}  // namespace orvix::test
