// Short machine-language programs placed in core and run to their halt:
// a sum of squares, a character conversion by CVR and a decimal-to-binary
// conversion by CAQ.
#include <string>
#include <vector>

#include "channels/CharCodes.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;
using core::Core;

using namespace op;
constexpr TWord CLM = Inst(0760, 0), COM = Inst(0760, 6);
constexpr int TXI = 1, TIX = 2;  // prefix codes

// Six characters as one BCD word.
TWord BCDWord(const std::string& Text) {
  TWord W = 0;
  for (char C : Text) W = (W << 6) | codes::TextToBCD(static_cast<unsigned char>(C));
  return W;
}

// A signed integer as a sign-magnitude word.
TWord Signed(int64_t V) { return V < 0 ? PBitMask | -V : V; }

class FixedPointProgramTest : public MachineTest {};

TEST_F(FixedPointProgramTest, SumOfSquaresOfATable) {
  const std::vector<int64_t> Values = {3, -4, 12, -100, 0, 7, 023456, -1};
  const TAddr N = static_cast<TAddr>(Values.size());
  constexpr TAddr Tab = 0300, Sum = 0400;
  for (TAddr I = 0; I < N; ++I) Core[Tab + I] = Signed(Values[I]);
  Place(0100, {
                  Inst(STZ, Sum),
                  Inst(LDQ, Tab + N, 1),  // loop: element N - XR1
                  Inst(MPY, Tab + N, 1),  //   square into AC,MQ (MQ holds it)
                  Inst(LLS, 35),          //   into the AC with the product's sign
                  Inst(ADD, Sum),
                  Inst(STO, Sum),
                  PInst(TXI, 0107, 2, 1),  //   count the passes in XR2
                  PInst(TIX, 0101, 1, 1),  //   next element while XR1 > 1
                  Inst(HPR),
              });
  XegXR[1] = N;
  XegXR[2] = 0;
  RunFrom(0100);
  int64_t Expected = 0;
  for (int64_t V : Values) Expected += V * V;
  EXPECT_EQ(StopMesg, "Stopped - Press Start");
  EXPECT_EQ(InstCtr, 0111);
  EXPECT_EQ(Core[Sum], Expected);
  EXPECT_EQ(XegXR[2], N);
  EXPECT_EQ(XegXR[1], 1);
  EXPECT_FALSE(OvfInd);
}

TEST_F(FixedPointProgramTest, CharacterConversionByTableLookup) {
  // Digits 1-9 become the letters A-I; every other character stays as it is.
  constexpr TAddr Table = 01000, Word = 0400, Result = 0401;
  for (int K = 0; K < 64; ++K) {
    const bool Digit = K >= 1 && K <= 9;
    const int To = Digit ? codes::TextToBCD('A') + K - 1 : K;
    Core[Table + K] = (TWord(To) << 30) | Table;
  }
  Core[Word] = BCDWord("A1B2C3");
  Place(0100, {Inst(CAL, Word), Inst(CVR, Table, 1, 6), Inst(SLW, Result), Inst(HPR)});
  RunFrom(0100);
  EXPECT_EQ(codes::WordDump(Core[Result]), "AABBCC");
  EXPECT_EQ(XegXR[1], Table);
  EXPECT_EQ(InstCtr, 0104);
}

TEST_F(FixedPointProgramTest, DecimalToBinaryByChainedAdditionTables) {
  // Five tables, one per digit position: word d of table k holds d x 10^(4-k)
  // in its left half and the next table's address in its address part.
  constexpr TAddr Tables = 02000, Number = 0400, Result = 0401;
  constexpr int Digits = 5;
  int64_t Power = 1;
  for (int K = Digits - 1; K >= 0; --K, Power *= 10) {
    const TAddr Next = K + 1 < Digits ? Tables + 0100 * (K + 1) : 0;
    for (int D = 0; D < 10; ++D) Core[Tables + 0100 * K + D] = ((D * Power) << 18) | Next;
  }
  const std::string Decimal = "31415";
  Core[Number] = BCDWord(Decimal + " ");
  Place(0100, {Inst(LDQ, Number), CLM, Inst(CAQ, Tables, 0, Digits), Inst(ARS, 18), Inst(STO, Result),
               Inst(HPR)});
  RunFrom(0100);
  EXPECT_EQ(Core[Result], std::stoll(Decimal));
  EXPECT_EQ(codes::WordDump(RegMQ), " 31415") << "the MQ has turned five characters round";
}

// The overflow indicator comes on when an addition of like signs carries out
// of position 1 into P; whether P is 1 afterwards does not matter. Each case
// loads the AC with its first instruction(s), then adds or subtracts once.
struct TOverflowCase {
  const char* Name;
  std::vector<TWord> Load;  // the instructions that load the AC from X
  TWord X;
  int Op;                   // ADD or SUB of Y
  TWord Y;
  TWord AC;  // the AC field (Q, P, 1-35) afterwards; the sign stays plus
  bool Overflow;
};

TEST_F(FixedPointProgramTest, OverflowIsTheCarryIntoP) {
  constexpr TAddr X = 0400, Y = 0401;
  const TOverflowCase Cases[] = {
      {"P set, SUB 1", {Inst(CAL, X)}, 0400000000005, SUB, 1, 0400000000004, false},
      {"P set, ADD 1", {Inst(CAL, X)}, 0400000000001, ADD, 1, 0400000000002, false},
      {"all ones, ADD 1", {Inst(CAL, X)}, 0777777777777, ADD, 1, 01000000000000, true},
      {"all ones, ADD minus the largest", {Inst(CAL, X)}, 0777777777777, ADD, 0777777777777,
       0400000000000, false},
      {"ripple carry through Q, P and 1-35", {Inst(CLA, X), COM}, 0, ADD, 1, 0, true},
      {"largest plus largest", {Inst(CLA, X)}, 0377777777777, ADD, 0377777777777, 0777777777776, true},
      {"bit 1 plus bit 1", {Inst(CLA, X)}, 0200000000000, ADD, 0200000000000, 0400000000000, true},
  };
  for (const TOverflowCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Core[X] = C.X;
    Core[Y] = C.Y;
    std::vector<TWord> Program = C.Load;
    Program.push_back(Inst(C.Op, Y));
    Program.push_back(Inst(HPR));
    for (size_t K = 0; K < Program.size(); ++K) Core[0100 + K] = Program[K];
    OvfInd = false;
    RunFrom(0100);
    EXPECT_EQ(RegAC, C.AC) << std::oct << RegAC;
    EXPECT_FALSE(SgnAC);
    EXPECT_EQ(OvfInd, C.Overflow);
  }
}

}  // namespace
}  // namespace orvix::test
