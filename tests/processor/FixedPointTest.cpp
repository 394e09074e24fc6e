// Fixed-point add, subtract, multiply, round and divide, run through the
// real fetch and execute.
#include "InstrCaseFixture.h"
#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

// Operation codes (the sign as octal 4000).
using namespace op;
// RND is a +0760 code whose address part is 00010.
constexpr TWord RND = Inst(0760, 010);

// The count of VLM, VDH and VDP goes into bits 12-17, the low end of the decrement.
constexpr TWord Counted(int Op, int Count) { return Inst(Op, CaseY, 0, Count); }

class FixedPointTest : public InstrCaseTest {};

const TInstrCase AddSubCases[] = {
    {"CLA takes sign and magnitude, clearing Q and P", Inst(CLA, CaseY),
     {.Sgn = true, .AC = Q | S | 7, .Y = 5}, {.AC = 5, .Y = 5}},
    {"CLA of minus zero gives a minus zero AC", Inst(CLA, CaseY), {.AC = 3, .Y = S},
     {.Sgn = true, .AC = 0, .Y = S}},
    {"CAL puts the word's sign into P, sign plus", Inst(CAL, CaseY), {.Sgn = true, .AC = Q, .Y = S | 5},
     {.AC = S | 5, .Y = S | 5}},
    {"CLS of plus five gives minus five", Inst(CLS, CaseY), {.AC = Q | 1, .Y = 5},
     {.Sgn = true, .AC = 5, .Y = 5}},
    {"CLS of minus five gives plus five", Inst(CLS, CaseY), {.Sgn = true, .Y = S | 5},
     {.AC = 5, .Y = S | 5}},
    {"ADD of like signs adds the magnitudes", Inst(ADD, CaseY), {.Sgn = true, .AC = 3, .Y = S | 4},
     {.Sgn = true, .AC = 7, .Y = S | 4}},
    {"ADD of -7 to +5 gives -2", Inst(ADD, CaseY), {.AC = 5, .Y = S | 7},
     {.Sgn = true, .AC = 2, .Y = S | 7}},
    {"ADD of -3 to +5 gives +2", Inst(ADD, CaseY), {.AC = 5, .Y = S | 3}, {.AC = 2, .Y = S | 3}},
    {"ADD of +5 to -5 gives zero keeping the minus sign", Inst(ADD, CaseY),
     {.Sgn = true, .AC = 5, .Y = 5}, {.Sgn = true, .AC = 0, .Y = 5}},
    {"ADD of -0 to +0 keeps plus zero", Inst(ADD, CaseY), {.Y = S}, {.Y = S}},
    {"ADD of -5 to +0 gives -5", Inst(ADD, CaseY), {.Y = S | 5}, {.Sgn = true, .AC = 5, .Y = S | 5}},
    {"ADD into P turns on overflow", Inst(ADD, CaseY), {.AC = 0200000000000, .Y = 0200000000000},
     {.AC = 0400000000000, .Y = 0200000000000, .Ovf = true}},
    {"ADD leaves an overflow that is on, on", Inst(ADD, CaseY), {.AC = 1, .Y = 1, .Ovf = true},
     {.AC = 2, .Y = 1, .Ovf = true}},
    {"ADD to an AC holding P keeps P; no carry into P, no overflow", Inst(ADD, CaseY),
     {.AC = 0400000000000, .Y = 0200000000000}, {.AC = 0600000000000, .Y = 0200000000000}},
    {"ADD whose carry out of position 1 passes P into Q sets overflow", Inst(ADD, CaseY),
     {.AC = 0600000000000, .Y = 0200000000000}, {.AC = Q, .Y = 0200000000000, .Ovf = true}},
    {"SUB of magnitudes never sets overflow, P set or not", Inst(SUB, CaseY),
     {.AC = 0400000000005, .Y = 1}, {.AC = 0400000000004, .Y = 1}},
    {"ADD carries Q along with the magnitude", Inst(ADD, CaseY), {.AC = Q | 1, .Y = 2},
     {.AC = Q | 3, .Y = 2}},
    {"ADM adds the magnitude", Inst(ADM, CaseY), {.AC = 5, .Y = S | 7}, {.AC = 014, .Y = S | 7}},
    {"ADM to a negative AC", Inst(ADM, CaseY), {.Sgn = true, .AC = 5, .Y = S | 3},
     {.Sgn = true, .AC = 2, .Y = S | 3}},
    {"SUB of +7 from +5 gives -2", Inst(SUB, CaseY), {.AC = 5, .Y = 7}, {.Sgn = true, .AC = 2, .Y = 7}},
    {"SUB of -3 from +5 gives +8", Inst(SUB, CaseY), {.AC = 5, .Y = S | 3}, {.AC = 010, .Y = S | 3}},
    {"SUB of +0 from +0 keeps plus zero", Inst(SUB, CaseY), {}, {}},
    {"SBM of +3 from +5 gives +2", Inst(SBM, CaseY), {.AC = 5, .Y = 3}, {.AC = 2, .Y = 3}},
    {"SBM of -3 from +5 gives +2", Inst(SBM, CaseY), {.AC = 5, .Y = S | 3}, {.AC = 2, .Y = S | 3}},
    {"SBM of -3 from -5 gives -8", Inst(SBM, CaseY), {.Sgn = true, .AC = 5, .Y = S | 3},
     {.Sgn = true, .AC = 010, .Y = S | 3}},
    {"ACL carries end-around", Inst(ACL, CaseY), {.Sgn = true, .AC = 1, .Y = 0777777777777},
     {.Sgn = true, .AC = 1, .Y = 0777777777777}},
    {"ACL into P leaves overflow off", Inst(ACL, CaseY), {.AC = 0377777777777, .Y = 1},
     {.AC = 0400000000000, .Y = 1}},
    {"ACL keeps Q and an overflow that is on", Inst(ACL, CaseY), {.AC = Q | 1, .Y = 2, .Ovf = true},
     {.AC = Q | 3, .Y = 2, .Ovf = true}},
    {"ACL adds the storage sign as a bit", Inst(ACL, CaseY), {.AC = 0400000000000, .Y = S | 1},
     {.AC = 2, .Y = S | 1}},
};

// Overflow is judged by the carry out of position 1, not by the final value of P: 0600000000000 +
// 0200000000000 carries through P into Q and leaves P zero, yet turns the indicator on. ACL
// instead treats P to 35 as one 36-bit number and adds the carry back at the low end: 1 +
// 0777777777777 gives 0 with a carry, hence 1. Neither instruction turns off an overflow that is
// already on, so some rows start with it on.
TEST_F(FixedPointTest, AddAndSubtract) { RunCases(AddSubCases); }

// A product fills the AC with its high 35 bits and the MQ with its low 35, both carrying the
// product's sign even when it is zero. MPR then adds 1 to the AC if MQ bit 1 is on: 3 x 2^34
// leaves 1 in the AC with that bit on, so the AC becomes 2. VLM of count 6 takes only the low six
// multiplier bits, 034 or 28; 28 x 5 = 140 is 2 x 64 + 12, so the AC gets 2, and 12 enters the top
// of the MQ above the unused multiplier bits.
const TInstrCase MulDivCases[] = {
    {"MPY +3 by -2", Inst(MPY, CaseY), {.MQ = 3, .Y = S | 2}, {.Sgn = true, .MQ = S | 6, .Y = S | 2}},
    {"MPY by -0 gives minus zeros", Inst(MPY, CaseY), {.AC = 7, .MQ = 5, .Y = S},
     {.Sgn = true, .MQ = S, .Y = S}},
    {"MPY of -0 by +5 gives minus zeros", Inst(MPY, CaseY), {.AC = 7, .MQ = S, .Y = 5},
     {.Sgn = true, .MQ = S, .Y = 5}},
    {"MPY of like signs is plus", Inst(MPY, CaseY), {.Sgn = true, .MQ = S | 3, .Y = S | 4},
     {.MQ = 014, .Y = S | 4}},
    {"MPY of the largest magnitudes", Inst(MPY, CaseY), {.MQ = 0377777777777, .Y = 0377777777777},
     {.AC = 0377777777776, .MQ = 1, .Y = 0377777777777}},
    {"MPY partial sum passing 2^35 leaves overflow off", Inst(MPY, CaseY), {.MQ = 3, .Y = 0377777777777},
     {.AC = 2, .MQ = 0377777777775, .Y = 0377777777777}},
    {"MPY partial sum passing 2^35 leaves overflow on", Inst(MPY, CaseY),
     {.MQ = 3, .Y = 0377777777777, .Ovf = true}, {.AC = 2, .MQ = 0377777777775, .Y = 0377777777777, .Ovf = true}},
    {"MPR partial sum passing 2^35 leaves overflow off", Inst(MPR, CaseY), {.MQ = 3, .Y = 0377777777777},
     {.AC = 3, .MQ = 0377777777775, .Y = 0377777777777}},
    {"MPR rounds up when MQ bit 1 is on", Inst(MPR, CaseY), {.MQ = 0200000000000, .Y = 1},
     {.AC = 1, .MQ = 0200000000000, .Y = 1}},
    {"MPY of the same operands does not round", Inst(MPY, CaseY), {.MQ = 0200000000000, .Y = 1},
     {.AC = 0, .MQ = 0200000000000, .Y = 1}},
    {"MPR rounds the magnitude of a negative product", Inst(MPR, CaseY),
     {.MQ = 0200000000000, .Y = S | 3}, {.Sgn = true, .AC = 2, .MQ = S | 0200000000000, .Y = S | 3}},
    {"MPR without MQ bit 1 leaves the AC", Inst(MPR, CaseY), {.MQ = 3, .Y = 2}, {.MQ = 6, .Y = 2}},
    {"RND rounds up", RND, {.Sgn = true, .AC = 5, .MQ = 0200000000000},
     {.Sgn = true, .AC = 6, .MQ = 0200000000000}},
    {"RND without MQ bit 1 does nothing", RND, {.AC = 5, .MQ = 0177777777777},
     {.AC = 5, .MQ = 0177777777777}},
    {"RND into P leaves overflow off", RND, {.AC = 0377777777777, .MQ = 0200000000000},
     {.AC = 0400000000000, .MQ = 0200000000000}},
    {"VLM of count 0 does nothing", Counted(VLM, 0), {.Sgn = true, .AC = 7, .MQ = 5, .Y = 3},
     {.Sgn = true, .AC = 7, .MQ = 5, .Y = 3}},
    {"VLM of count 6 uses the low six multiplier bits", Counted(VLM, 6), {.MQ = 0123456701234, .Y = 5},
     {.AC = 2, .MQ = 061234567012, .Y = 5}},
    {"VLM of the second code, signs differing", Counted(VLM2, 6), {.MQ = S | 0123456701234, .Y = 5},
     {.Sgn = true, .AC = 2, .MQ = S | 061234567012, .Y = 5}},
    {"VLM of count 35 is MPY", Counted(VLM, 35), {.MQ = 3, .Y = S | 2},
     {.Sgn = true, .MQ = S | 6, .Y = S | 2}},
    {"DVP: remainder keeps the dividend's sign", Inst(DVP, CaseY), {.MQ = 7, .Y = S | 2},
     {.AC = 1, .MQ = S | 3, .Y = S | 2}},
    {"DVP of a negative dividend", Inst(DVP, CaseY), {.Sgn = true, .MQ = S | 7, .Y = 2},
     {.Sgn = true, .AC = 1, .MQ = S | 3, .Y = 2}},
    {"DVP of a two-word dividend", Inst(DVP, CaseY), {.AC = 017, .MQ = 0123456701234, .Y = 01234567},
     {.AC = 0115511, .MQ = 05674005, .Y = 01234567}},
    {"DVP ignores the MQ sign in the dividend", Inst(DVP, CaseY), {.AC = 1, .MQ = S | 5, .Y = 3},
     {.AC = 1, .MQ = 0125252525254, .Y = 3}},
    {"DVP divide check leaves everything", Inst(DVP, CaseY), {.Sgn = true, .AC = 5, .MQ = S | 1, .Y = 3},
     {.Sgn = true, .AC = 5, .MQ = S | 1, .Y = 3, .Dvc = true}},
    {"DVP by zero is a divide check", Inst(DVP, CaseY), {.MQ = 7, .Y = S},
     {.MQ = 7, .Y = S, .Dvc = true}},
    {"DVP with Q set in the AC is a divide check", Inst(DVP, CaseY), {.AC = Q, .Y = 0377777777777},
     {.AC = Q, .Y = 0377777777777, .Dvc = true}},
    {"DVH divides without a stop", Inst(DVH, CaseY), {.MQ = 7, .Y = 2}, {.AC = 1, .MQ = 3, .Y = 2}},
    {"DVH divide check stops", Inst(DVH, CaseY), {.AC = 5, .MQ = 1, .Y = 3},
     {.AC = 5, .MQ = 1, .Y = 3, .Dvc = true}, TCNONE, CaseAt + 1, "Divide Check"},
    {"DVH stops on an earlier divide check", Inst(DVH, CaseY), {.MQ = 7, .Y = 2, .Dvc = true},
     {.AC = 1, .MQ = 3, .Y = 2, .Dvc = true}, TCNONE, CaseAt + 1, "Divide Check"},
    {"VDP of count 0 does nothing", Counted(VDP, 0), {.Sgn = true, .AC = 5, .MQ = 7, .Y = 6},
     {.Sgn = true, .AC = 5, .MQ = 7, .Y = 6}},
    {"VDP of count 3 develops three quotient bits", Counted(VDP, 3), {.AC = 5, .MQ = 0200000000000, .Y = 6},
     {.AC = 2, .MQ = 7, .Y = 6}},
    {"VDP of the second code", Counted(VDP2, 3), {.AC = 5, .Y = S | 6},
     {.AC = 4, .MQ = S | 6, .Y = S | 6}},
    {"VDP divide check", Counted(VDP, 3), {.AC = 6, .Y = 6}, {.AC = 6, .Y = 6, .Dvc = true}},
    {"VDH of count 0 stops on an earlier divide check", Counted(VDH, 0), {.AC = 5, .MQ = 7, .Y = 6, .Dvc = true},
     {.AC = 5, .MQ = 7, .Y = 6, .Dvc = true}, TCNONE, CaseAt + 1, "Divide Check"},
    {"VDH of count 0 without a divide check", Counted(VDH, 0), {.AC = 5, .MQ = 7, .Y = 6},
     {.AC = 5, .MQ = 7, .Y = 6}},
    {"VDH divide check stops", Counted(VDH, 3), {.AC = 6, .Y = 6}, {.AC = 6, .Y = 6, .Dvc = true},
     TCNONE, CaseAt + 1, "Divide Check"},
    {"VDH of count 3", Counted(VDH, 3), {.AC = 5, .Y = 6}, {.AC = 4, .MQ = 6, .Y = 6}},
};

// The divide rows leave the quotient in the MQ and the remainder in the AC: 7 / -2 gives -3 and
// +1. A divide check arises when the AC's magnitude, Q and P included, is not below the divisor's,
// which also covers a zero divisor; the operands then stay untouched. VDP of count 3 brings three
// dividend bits in from the MQ: 5 x 8 + 4 = 44, and 44 / 6 is 7 with remainder 2. DVH and VDH stop
// whenever the indicator is on afterwards, so one left on earlier stops even a good divide or a
// count of 0.
TEST_F(FixedPointTest, MultiplyRoundAndDivide) { RunCases(MulDivCases); }

// No divide check can occur here: the multiplier is below 2^35, so the high half of the product is
// below the magnitude of Y, provided Y is not zero. The signs cancel as well: +1 x -1 is minus,
// and minus divided by -1 is plus again.
TEST_F(FixedPointTest, MultiplyThenDivideRestoresTheMultiplier) {
  // MQ x Y into AC,MQ, then AC,MQ / Y: the quotient is the multiplier again, remainder zero.
  const TWord Cases[][2] = {{0123456701234, 0765432107}, {S | 0377777777777, 0377777777777},
                            {1, S | 1}, {0200000000000, 3}};
  for (const auto& [MQ, Y] : Cases) {
    SCOPED_TRACE(Oct(MQ) + " x " + Oct(Y));
    // Loaded once per pair, because the product that MPY leaves in the AC and MQ is the dividend
    // DVP takes; loading again between the two steps would destroy it.
    Load({.MQ = MQ, .Y = Y});
    Step(Inst(MPY, CaseY));
    Step(Inst(DVP, CaseY));
    EXPECT_EQ(Oct(RegMQ), Oct(MQ));
    // RegAC holds no sign, so a remainder of minus zero passes too, as it does for the pair with a
    // negative multiplier.
    EXPECT_EQ(Oct(RegAC), Oct(0));
    EXPECT_FALSE(DvcInd);
  }
}

TEST_F(FixedPointTest, DivideHaltStopsTheRunAfterTheDivide) {
  // The HPR is there to show that it is not reached. If the run went on to it, the message would
  // be "Stopped - Press Start", the instruction counter would be one higher and two instructions
  // would be counted. With 5 in the AC against a divisor of 3, the DVH is certain to raise the
  // divide check.
  Place(CaseAt, {Inst(DVH, CaseY), Inst(0420)});  // DVH, HPR
  Load({.AC = 5, .MQ = 1, .Y = 3});
  RunFrom(CaseAt);
  EXPECT_EQ(StopMesg, "Stopped - Divide Check");
  EXPECT_EQ(InstCtr, CaseAt + 1);
  EXPECT_EQ(InstCount, 1);
}

TEST_F(FixedPointTest, IndexedAndIndirectOperands) {
  // Index registers are subtracted from the address, so CaseY + 010 with tag 2 comes back to
  // CaseY. This register and the word at 0300 are set once for the whole table, and the cases rely
  // on both still being there when their turn comes.
  XegXR[2] = 010;
  // The indirect rows address 0300, and this word sends them on to the operand at CaseY.
  Place(0300, {CaseY});
  const TInstrCase Cases[] = {
      {"ADD indexed", Inst(ADD, CaseY + 010, 2), {.AC = 1, .Y = 2}, {.AC = 3, .Y = 2}},
      {"CLA indirect", Indirect(Inst(CLA, 0300)), {.Y = S | 4}, {.Sgn = true, .AC = 4, .Y = S | 4}},
      {"MPY indirect", Indirect(Inst(MPY, 0300)), {.MQ = 3, .Y = 5}, {.MQ = 017, .Y = 5}},
  };
  RunCases(Cases);
}

TEST_F(FixedPointTest, OverflowAndRegistersAreMarkedForTheTrace) {
  // Bit 1 plus bit 1 carries into P, so this single ADD changes both the AC and the overflow
  // indicator, while the MQ must stay unmarked.
  Load({.AC = 0200000000000, .Y = 0200000000000});
  Step(Inst(ADD, CaseY));
  EXPECT_TRUE(RACTrcFlg);
  EXPECT_TRUE(IndTrcFlg);
  EXPECT_FALSE(RMQTrcFlg);
  // Marks stay on until something clears them; without this line the AC check after the MPY would
  // pass on the mark left by the ADD. The MQ mark needs no clearing, having just been checked as
  // off.
  RACTrcFlg = IndTrcFlg = false;
  Step(Inst(MPY, CaseY));
  EXPECT_TRUE(RACTrcFlg);
  EXPECT_TRUE(RMQTrcFlg);
}

// The routines are called directly, with no fetch before them, so the test supplies what a fetch
// would have left: a table entry whose ExRef none of them handles, and PrevICtr, from which the
// error takes the address it reports.
TEST_F(FixedPointTest, UnhandledSubcodesRaiseTheUnhandledInstructionError) {
  itab::TInstruction IR;
  IR.Mnemonic = "XXX ";
  IR.Desc = "Nothing";
  IR.ExRef = 99;
  PrevICtr = 0123;
  // One routine from each of six instruction families, all expected to fail with the same text. A
  // missing error is recorded without leaving the loop, so the remaining routines are still tried.
  for (auto Routine : {IxAddSub, IxMulDiv, IxLodSto, IxShiftR, IxLogicO, IxConvrt}) {
    try {
      Routine(Machine, IR);
      ADD_FAILURE() << "no error";
    } catch (const EEmulatorError& E) {
      // The address is printed as five octal digits. The two blanks before the dash come from the
      // mnemonic, which is padded to four characters, and from the separator.
      EXPECT_STREQ(E.what(), "Unhandled instruction at addr 00123: XXX  - Nothing");
    }
  }
}

}  // namespace
}  // namespace orvix::test
