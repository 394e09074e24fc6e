// Accumulator and MQ shifts, logical operations and the sign instructions.
#include "InstrCaseFixture.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

// The highest magnitude bit, 0200000000000. One place left of it is P, which shares its position
// with a word's sign (S), and two places left is Q, so shifts of 1, 2 and 3 carry this bit into P,
// into Q and out of the register.
constexpr TWord B1 = Bit1Mask;

using namespace op;
// The +0760 and -0760 codes select by their address part.
constexpr TWord COM = Inst(0760, 6), CLM = Inst(0760, 0), CHS = Inst(0760, 2), SSP = Inst(0760, 3),
                SSM = Inst(04760, 3);

// Each table row holds a name, the instruction word, the state before and the whole state expected
// after. Registers an instruction leaves alone must therefore be repeated in the second state, as
// XR1 is in the indexed shift and Y in the logical rows.
class ShiftLogicTest : public InstrCaseTest {};

// AC holds 37 bits, Q, P and 1-35, with the sign apart in Sgn. The long shifts LLS and LRS join AC
// to the 35 magnitude bits of the MQ and copy the sign in the direction of the shift, even for a
// count of 0. LGL and LGR treat the MQ sign as an ordinary bit and leave Sgn alone, so a whole MQ
// takes 36 places, not 35. A one passing through P on the way left sets Ovf, even if it is then
// lost. Counts are taken modulo 256: 0401 is 257, so 5 moves one place to 012. Indexing subtracts:
// 5 - 3 = 2 places, giving 024.
const TInstrCase ShiftCases[] = {
    {"ALS 0 does nothing", Inst(ALS, 0), {.AC = B1}, {.AC = B1}},
    {"ALS 1 into P turns on overflow", Inst(ALS, 1), {.Sgn = true, .AC = B1},
     {.Sgn = true, .AC = S, .Ovf = true}},
    {"ALS 2 moves the bit into Q", Inst(ALS, 2), {.AC = B1}, {.AC = Q, .Ovf = true}},
    {"ALS 3 loses the bit beyond Q", Inst(ALS, 3), {.AC = B1}, {.AC = 0, .Ovf = true}},
    {"ALS within bits 1-35", Inst(ALS, 3), {.AC = 5}, {.AC = 050}},
    {"ALS counts modulo 256", Inst(ALS, 0401), {.AC = 5}, {.AC = 012}},
    {"ALS 255", Inst(ALS, 255), {.AC = 0377777777777}, {.AC = 0, .Ovf = true}},
    {"ARS 0 does nothing", Inst(ARS, 0), {.AC = Q | 1}, {.AC = Q | 1}},
    {"ARS 3 brings Q down", Inst(ARS, 3), {.Sgn = true, .AC = Q | 7}, {.Sgn = true, .AC = 0100000000000}},
    {"ARS 255", Inst(ARS, 255), {.AC = 01777777777777}, {.AC = 0}},
    {"LLS 0 moves the MQ's sign into the AC", Inst(LLS, 0), {.AC = 5, .MQ = S | 7},
     {.Sgn = true, .AC = 5, .MQ = S | 7}},
    {"LLS 35 moves the MQ magnitude into the AC", Inst(LLS, 35), {.MQ = S | 0123},
     {.Sgn = true, .AC = 0123, .MQ = S}},
    {"LLS 1 into P turns on overflow", Inst(LLS, 1), {.AC = B1, .MQ = B1}, {.AC = S | 1, .Ovf = true}},
    {"LLS 2 into Q", Inst(LLS, 2), {.Sgn = true, .AC = B1}, {.AC = Q, .Ovf = true}},
    {"LLS 72 clears both", Inst(LLS, 72), {.AC = 5, .MQ = 0377777777777}, {.AC = 0, .Ovf = true}},
    {"LRS 0 gives the MQ the AC's sign", Inst(LRS, 0), {.Sgn = true, .AC = 5, .MQ = 7},
     {.Sgn = true, .AC = 5, .MQ = S | 7}},
    {"LRS 0 with a plus AC clears the MQ sign", Inst(LRS, 0), {.AC = 5, .MQ = S | 7}, {.AC = 5, .MQ = 7}},
    {"LRS 35 moves the AC into the MQ", Inst(LRS, 35), {.Sgn = true, .AC = 0123},
     {.Sgn = true, .AC = 0, .MQ = S | 0123}},
    {"LRS 1 brings Q into P and bit 35 into MQ bit 1", Inst(LRS, 1), {.AC = Q | 1, .MQ = S},
     {.AC = S, .MQ = B1}},
    {"LRS 255", Inst(LRS, 255), {.AC = 01777777777777, .MQ = 0377777777777}, {.AC = 0, .MQ = 0}},
    {"LGL 0 does nothing", Inst(LGL, 0), {.AC = 1, .MQ = S}, {.AC = 1, .MQ = S}},
    {"LGL 1 moves the MQ sign into the AC", Inst(LGL, 1), {.Sgn = true, .MQ = S | 1},
     {.Sgn = true, .AC = 1, .MQ = 2}},
    {"LGL 2 into P turns on overflow", Inst(LGL, 2), {.AC = 0100000000000}, {.AC = S, .Ovf = true}},
    {"LGL 36 moves the whole MQ", Inst(LGL, 36), {.MQ = S | 0123}, {.AC = S | 0123, .Ovf = true}},
    {"LGR 0 does nothing", Inst(LGR, 0), {.AC = 3}, {.AC = 3}},
    {"LGR 1 moves AC bit 35 into the MQ sign", Inst(LGR, 1), {.Sgn = true, .AC = 3},
     {.Sgn = true, .AC = 1, .MQ = S}},
    {"LGR 2 brings Q down", Inst(LGR, 2), {.AC = Q, .MQ = 4}, {.AC = B1, .MQ = 1}},
    {"LGR 36 moves P,1-35 into the MQ and Q down to 35", Inst(LGR, 36), {.AC = Q | S | 5},
     {.AC = 1, .MQ = S | 5}},
    {"RQL 0 does nothing", Inst(RQL, 0), {.MQ = S | 1}, {.MQ = S | 1}},
    {"RQL 1 rotates the sign into bit 35", Inst(RQL, 1), {.MQ = S | 1}, {.MQ = 3}},
    {"RQL 36 goes all the way round", Inst(RQL, 36), {.MQ = 0123456701234}, {.MQ = 0123456701234}},
    {"RQL 6 rotates a character", Inst(RQL, 6), {.MQ = 0123456701234}, {.MQ = 0345670123412}},
    {"shifts are indexed", Inst(ALS, 5, 1), {.AC = 5, .XR1 = 3}, {.AC = 024, .XR1 = 3}},
};

TEST_F(ShiftLogicTest, Shifts) { RunCases(ShiftCases); }

// A word has 36 bits and its sign lines up with P, so Q has no partner in storage. ANA and ERA
// therefore clear Q, while ORA keeps it. ERA of Q, P and 3 with S | 5 leaves 6, because P and the
// word's sign cancel. ORS and ANS change only the word and leave AC, Q and Sgn as they were. COM
// inverts all 37 bits but not the sign: Q | S | 0123 becomes 0377777777654.
const TInstrCase LogicCases[] = {
    {"ORA: the word's sign ORs into P", Inst(ORA, CaseY), {.Sgn = true, .AC = Q | 1, .Y = S | 010},
     {.Sgn = true, .AC = Q | S | 011, .Y = S | 010}},
    {"ORS: P ORs into the sign, Q is dropped", Inst(ORS, CaseY), {.AC = Q | S | 1, .Y = 010},
     {.AC = Q | S | 1, .Y = S | 011}},
    {"ANA clears Q and makes the sign plus", Inst(ANA, CaseY),
     {.Sgn = true, .AC = 01777777777777, .Y = S | 012345670123}, {.AC = S | 012345670123, .Y = S | 012345670123}},
    {"ANS", Inst(ANS, CaseY), {.Sgn = true, .AC = Q | S | 3, .Y = 0777777777771},
     {.Sgn = true, .AC = Q | S | 3, .Y = S | 1}},
    {"ERA clears Q and makes the sign plus", Inst(ERA, CaseY), {.Sgn = true, .AC = Q | S | 3, .Y = S | 5},
     {.AC = 6, .Y = S | 5}},
    {"COM of zero gives Q, P and 1-35 all ones", COM, {.Sgn = true}, {.Sgn = true, .AC = 01777777777777}},
    {"COM", COM, {.AC = Q | S | 0123}, {.AC = 0377777777654}},
    {"CLM keeps the sign", CLM, {.Sgn = true, .AC = 01777777777777}, {.Sgn = true, .AC = 0}},
    {"CHS to minus", CHS, {.AC = 5}, {.Sgn = true, .AC = 5}},
    {"CHS to plus", CHS, {.Sgn = true, .AC = 5}, {.AC = 5}},
    {"SSP", SSP, {.Sgn = true, .AC = Q | 5}, {.AC = Q | 5}},
    {"SSM", SSM, {.AC = 5}, {.Sgn = true, .AC = 5}},
    {"SSM of minus stays minus", SSM, {.Sgn = true}, {.Sgn = true}},
};

TEST_F(ShiftLogicTest, LogicalAndSignInstructions) { RunCases(LogicCases); }

// ALS, LLS and LGL each move bit 1 into P and set the overflow indicator, but the trace flag
// IndTrcFlg follows only for ALS and LLS.
TEST_F(ShiftLogicTest, OnlyTheArithmeticShiftsMarkOverflowForTheTrace) {
  struct Row {
    TWord Word;
    bool Marked;
  } Rows[] = {{Inst(ALS, 1), true}, {Inst(LLS, 1), true}, {Inst(LGL, 1), false}};
  for (const Row& R : Rows) {
    // Loaded again for every row, because the previous step has already moved the bit out of
    // position 1.
    Load({.AC = B1});
    Step(R.Word);
    EXPECT_TRUE(OvfInd);
    // The octal word in the message tells which row failed.
    EXPECT_EQ(IndTrcFlg, R.Marked) << Oct(R.Word);
  }
}

}  // namespace
}  // namespace orvix::test
