// Short machine-language programs placed in core that compute with the
// floating-point instructions from start to halt.
#include <cmath>

#include "processor/FloatTestSupport.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;
using core::GetCore;

using namespace op;
constexpr int TIX = 2;

class FloatProgramTest : public MachineTest {};

// e as the series 1 + 1/1! + 1/2! + ... + 1/12!: each term is the last one
// times x (1.0) divided by k; the sum and k are kept in core.
TEST_F(FloatProgramTest, SeriesForE) {
  constexpr TAddr X = 0400, One = 0401, K = 0402, S = 0404, W = 0406;
  Place(X, {FltRef(1.0), FltRef(1.0)});
  Place(K, {FltRef(1.0), 0});
  Place(S, {FltRef(1.0), 0});
  Place(W, {0, FltRef(1.0)});
  Place(0100, {
                  Inst(DLD, W),        // MQ := the term
                  Inst(FMP, X),        // 0101: AC := term x x
                  Inst(FDP, K),        //       MQ := term x x / k
                  Inst(DST, W),        //       W+1 := the new term
                  Inst(DLD, S),        //
                  Inst(FAD, W + 1),    //       sum := sum + term
                  Inst(DST, S),        //
                  Inst(DLD, K),        //
                  Inst(FAD, One),      //       k := k + 1
                  Inst(DST, K),        //
                  Inst(DLD, W),        //       MQ := the term
                  PInst(TIX, 0101, 1, 1),
                  Inst(HPR),
              });
  XegXR[1] = 12;
  RunFrom(0100);
  EXPECT_EQ(StopMesg, "Stopped - Press Start");
  EXPECT_EQ(InstCtr, 0115);
  EXPECT_EQ(InstCount, 1 + 12 * 11 + 1) << "eleven instructions a term";
  EXPECT_EQ(GetCore(Machine, K), FltRef(13.0));
  EXPECT_NEAR(WordValue(GetCore(Machine, W + 1)) * 479001600.0, 1.0, 1e-6) << "the last term, 1/12!";
  const double Sum = WordValue(GetCore(Machine, S));
  EXPECT_LT(Sum, std::exp(1.0)) << "truncation only ever loses";
  EXPECT_NEAR(Sum, std::exp(1.0), 1e-6);
  EXPECT_FALSE(OvfInd || MQOInd || DvcInd);
}

// x^4 by three double-precision multiplies, then x^3 = x^4 / x, for
// x = 1 + 2^-13: every intermediate is exact in 54 bits.
TEST_F(FloatProgramTest, DoublePrecisionPowerAndQuotient) {
  constexpr double XV = 1.0 + 0x1p-13;
  const TPair XP = DblRef(XV);
  Place(0500, {XP.High, XP.Low});
  Place(0200, {
                  Inst(DLD, 0500),
                  Inst(DFMP, 0500),
                  Inst(DFMP, 0500),
                  Inst(DFMP, 0500),
                  Inst(DST, 0502),
                  Inst(DFDP, 0500),
                  Inst(DST, 0504),
                  Inst(HPR),
              });
  RunFrom(0200);
  EXPECT_EQ(StopMesg, "Stopped - Press Start");
  const TPair P4 = DblRef(XV * XV * XV * XV), P3 = DblRef(XV * XV * XV);
  EXPECT_EQ(GetCore(Machine, 0502), P4.High);
  EXPECT_EQ(GetCore(Machine, 0503), P4.Low);
  EXPECT_EQ(GetCore(Machine, 0504), P3.High);
  EXPECT_EQ(GetCore(Machine, 0505), P3.Low);
  EXPECT_EQ(PairValue(GetCore(Machine, 0502), GetCore(Machine, 0503)), XV * XV * XV * XV);
  EXPECT_FALSE(OvfInd || MQOInd || DvcInd);
}

// A product that does not fit in 54 bits: the result is within the last
// places of the exact one, never above it.
TEST_F(FloatProgramTest, DoublePrecisionProductIsTruncated) {
  const double A = 1.0 / 3.0, B = 3.0 - 0x1p-35;
  const TPair AP = DblRef(A), BP = DblRef(B);
  Place(0500, {AP.High, AP.Low, BP.High, BP.Low});
  Place(0200, {Inst(DLD, 0500), Inst(DFMP, 0502), Inst(DST, 0504), Inst(HPR)});
  RunFrom(0200);
  const long double Exact = (long double)PairValue(AP.High, AP.Low) * PairValue(BP.High, BP.Low);
  const long double Got = PairValue(GetCore(Machine, 0504), GetCore(Machine, 0505));
  EXPECT_LE(Got, Exact);
  EXPECT_LT(Exact - Got, 0x1p-50L);
}

}  // namespace
}  // namespace orvix::test
