// Double-precision floating-point instructions run through fetch and execute.
#include "processor/FloatTestSupport.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

using namespace op;

struct TDRow {
  const char* Name;
  TWord Word;
  TPair ACMQ;  // AC (high word) and MQ before
  TPair Op;    // C(Y), C(Y+1)
  TPair Exp;   // AC (high word) and MQ after
  TWord ExpSI;
  bool Dvc = false;
};

class FloatDoubleTest : public FloatTest {
 protected:
  static void Load(TPair ACMQ, TPair Op) {
    core::SetCore(Machine, Y, Op.High);
    core::SetCore(Machine, Y + 1, Op.Low);
    LoadRegs(Acc(ACMQ.High), ACMQ.Low);
  }

  static void RunRows(const std::vector<TDRow>& Rows) {
    for (const TDRow& R : Rows) {
      SCOPED_TRACE(R.Name);
      OvfInd = MQOInd = DvcInd = false;
      Load(R.ACMQ, R.Op);
      Step(R.Word);
      EXPECT_EQ(AC(), Acc(R.Exp.High));
      EXPECT_EQ(RegMQ, R.Exp.Low) << std::oct << RegMQ;
      EXPECT_EQ(RegSI, R.ExpSI) << std::oct << RegSI;
      EXPECT_EQ(DvcInd, R.Dvc);
      EXPECT_FALSE(OvfInd);
      EXPECT_FALSE(MQOInd);
      ExpectNoTrap();
    }
  }
};

TEST_F(FloatDoubleTest, AddAndSubtract) {
  const TPair One = DblRef(1.0), Two = DblRef(2.0), Half = DblRef(0.5);
  RunRows({
      // The indicator register receives the operand's first word, or the
      // AC's after an exchange.
      {"DFAD 1.0 + (0.5 + 2^-40) exchanges", Inst(DFAD, Y), One, DblRef(0.5 + 0x1p-40),
       DblRef(1.5 + 0x1p-40), One.High},
      {"DFAD 0.5 + (1.0 + 2^-40)", Inst(DFAD, Y), Half, DblRef(1.0 + 0x1p-40),
       DblRef(1.5 + 0x1p-40), DblRef(1.0 + 0x1p-40).High},
      {"DFAD of opposite values is zero with the AC sign", Inst(DFAD, Y), DblRef(-1.5),
       DblRef(1.5), {Minus, Minus}, FltRef(1.5)},
      {"DFSB 1.0 - 2.0", Inst(DFSB, Y), One, Two, DblRef(-1.0), FltRef(-2.0)},
      {"DFSB 2.0 - 1.0 exchanges", Inst(DFSB, Y), Two, One, One, Two.High},
      {"DUFA 1.0 + -0.75 stays unnormalized", Inst(DUFA, Y), One, DblRef(-0.75),
       {0201100000000, 0146000000000}, One.High},
      {"DUFS 1.0 - 0.5", Inst(DUFS, Y), One, Half, {0201200000000, 0146000000000}, One.High},
      {"DFAM -1.0 + |-0.5|", Inst(DFAM, Y), DblRef(-1.0), DblRef(-0.5), DblRef(-0.5),
       FltRef(-1.0)},
      {"DUAM -0.5 + |-0.5| keeps sign and characteristic", Inst(DUAM, Y), DblRef(-0.5),
       DblRef(-0.5), {0600000000000, 0545000000000}, Half.High},
      {"DFSM 1.0 - |2.0|", Inst(DFSM, Y), One, Two, DblRef(-1.0), FltRef(-2.0)},
      {"DUSM 1.0 - |-0.25|", Inst(DUSM, Y), One, DblRef(-0.25), {0201300000000, 0146000000000},
       One.High},
      // Characteristics more than 63 apart with unlike signs: after an
      // exchange the indicators are cleared, else they take the AC fraction.
      {"DFAD -2^70 + 1.0 exchanges, shifts out and clears SI", Inst(DFAD, Y), DblRef(-0x1p70), One,
       DblRef(-0x1p70), 0},
      {"DFAD 1.5 + -2^70 shifts out, SI takes the AC fraction", Inst(DFAD, Y), DblRef(1.5),
       DblRef(-0x1p70), DblRef(-0x1p70), (FltRef(-0x1p70) & ~TWord(0777777777)) | 0600000000},
  });
}

TEST_F(FloatDoubleTest, MultiplyAndDivide) {
  const TPair One = DblRef(1.0), Half = DblRef(0.5);
  const TPair X = DblRef(1.0 + 0x1p-30), Y15 = DblRef(1.5);
  RunRows({
      // The indicators keep the second partial product, (2^23 x 0.75 x 2^27) / 2^27.
      {"DFMP (1 + 2^-30) x 1.5", Inst(DFMP, Y), X, Y15, DblRef(1.5 + 1.5 * 0x1p-30),
       0201000000000 | (TWord(3) << 21)},
      {"DFMP -(1 + 2^-30) x 1.5", Inst(DFMP, Y), DblRef(-(1.0 + 0x1p-30)), Y15,
       DblRef(-(1.5 + 1.5 * 0x1p-30)), 0201000000000 | (TWord(3) << 21)},
      {"DFMP by a zero pair gives zero with the product sign", Inst(DFMP, Y), DblRef(-1.0),
       {0, 0}, {Minus, Minus}, 0},
      {"DFMP with a zero AC fraction keeps the characteristic", Inst(DFMP, Y),
       {0200000000000, 0}, One, {0201000000000, 0146000000000}, 0201000000000},
      {"DUFM with a zero AC fraction clears the characteristics", Inst(DUFM, Y),
       {0200000000000, 0}, One, {0, 0}, One.High},
      {"DUFM 0.5 x 0.5 stays unnormalized", Inst(DUFM, Y), Half, Half,
       {0200200000000, 0145000000000}, 0200000000000},
      // The indicators receive the first quotient.
      {"DFDP (1.5 + 1.5 x 2^-30) / 1.5", Inst(DFDP, Y), DblRef(1.5 + 1.5 * 0x1p-30), Y15, X,
       One.High},
      {"DFDP -3.0 / 1.5", Inst(DFDP, Y), DblRef(-3.0), Y15, DblRef(-2.0), FltRef(-2.0)},
      {"DFDP divide check clears SI, keeps AC and MQ", Inst(DFDP, Y), One,
       {0200200000000, 0}, One, 0, true},
  });
}

// The correction by the divisor's second word leaves a remainder not less
// than twice the divisor: divide check, the AC keeps the corrected remainder,
// location 0 is cleared.
TEST_F(FloatDoubleTest, DivideCheckAfterTheCorrection) {
  Load({0200000000001, 0}, {0200000000001, 0777777777});
  Step(Inst(DFDP, Y));
  EXPECT_TRUE(DvcInd);
  EXPECT_EQ(AC(), (TAcc{true, 0377777777}));
  EXPECT_EQ(RegMQ, Minus);
  EXPECT_EQ(RegSI, 0201400000000);
  EXPECT_EQ(core::GetCore(Machine, 0), 0);
  EXPECT_EQ(InstCtr, At + 1);
  EXPECT_EQ(TranCode, TCNONE);
}

TEST_F(FloatDoubleTest, LoadAndStore) {
  Load({0, 0}, {0612345670123, 0234567012345});
  RegAC = 01777777777777;
  Step(Inst(DLD, Y));
  EXPECT_EQ(AC(), (TAcc{true, 0212345670123})) << "Q and P cleared";
  EXPECT_EQ(RegMQ, 0234567012345);
  EXPECT_EQ(RegSI, SIMark);

  RegAC = 01612345670123;  // Q and P set
  SgnAC = true;
  RegMQ = 0701234567012;
  Step(Inst(DST, 0300));
  EXPECT_EQ(core::GetCore(Machine, 0300), 0612345670123);
  EXPECT_EQ(core::GetCore(Machine, 0301), 0701234567012);
  EXPECT_EQ(RegSI, SIMark);
  EXPECT_FALSE(MQOInd);
  ExpectNoTrap();
}

// An odd address: DLD and DST go ahead without a trap; the arithmetic does
// nothing at all in floating trap mode, and out of it turns on the MQ
// overflow indicator and takes C(Y) for both words.
TEST_F(FloatDoubleTest, OddAddresses) {
  constexpr TAddr Odd = 0301;
  for (bool Trapping : {true, false}) {
    SCOPED_TRACE(Trapping);
    FTrpMode = Trapping;
    MQOInd = false;
    Place(Odd, {0201400000000, 0202400000000});
    LoadRegs({true, 0}, 0);
    Step(Inst(DLD, Odd));
    EXPECT_EQ(AC(), Acc(0201400000000));
    EXPECT_EQ(RegMQ, 0201400000000) << "the same word in AC and MQ";
    EXPECT_EQ(MQOInd, !Trapping);
    ExpectNoTrap();

    MQOInd = false;
    RegMQ = 5;
    Step(Inst(DST, Odd));
    EXPECT_EQ(core::GetCore(Machine, Odd), 0201400000000);
    EXPECT_EQ(core::GetCore(Machine, Odd + 1), 5);
    EXPECT_EQ(MQOInd, !Trapping);
    ExpectNoTrap();
  }

  FTrpMode = true;
  MQOInd = false;
  for (int Op : {DFAD, DFSB, DFMP, DFDP, DFDH}) {
    SCOPED_TRACE(Op);
    Place(Odd, {0201400000000, 0202400000000});
    LoadRegs(Acc(FltRef(3.0)), 7);
    Step(Inst(Op, Odd));
    EXPECT_EQ(AC(), Acc(FltRef(3.0)));
    EXPECT_EQ(RegMQ, 7);
    EXPECT_EQ(RegSI, SIMark);
    EXPECT_FALSE(MQOInd);
    ExpectNoTrap();
  }

  FTrpMode = false;
  MQOInd = false;
  LoadRegs({false, 0}, 0);
  Step(Inst(DFAD, Odd));
  EXPECT_TRUE(MQOInd);
  EXPECT_EQ(AC(), Acc(0201400000000));
  EXPECT_EQ(RegMQ, 0146400000000) << "C(Y) taken as the second word too";
  EXPECT_EQ(RegSI, 0201400000000);
  ExpectNoTrap();
}

TEST_F(FloatDoubleTest, DoubleDivideOrHaltIsNotHandled) {
  Load(DblRef(1.0), DblRef(0.5));
  ExpectUnhandled(Inst(DFDH, Y), "DFDH");
}

}  // namespace
}  // namespace orvix::test
