// Loads and stores of the MQ, the accumulator and their fields, the
// exchanges and the entry keys.
#include "InstrCaseFixture.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

// Used as the old contents of a target, so that any bit a store should have left alone shows when
// it is cleared.
constexpr TWord Ones = WD36Mask;

using namespace op;
constexpr TWord ENK = Inst(0760, 4);
constexpr TWord STR = PInst(5, 0, 0, 0);  // prefix 5: sign and bit 2

class LoadStoreTest : public InstrCaseTest {};

// A row gives a name, the word, the state before and the state after; the state after names the
// unchanged registers again, as an omitted field has its default. In .AC the bit S is position P,
// the sign itself being .Sgn. So STO of a plus AC with P set stores a plus 5, while SLW stores P
// as the sign. Partial stores keep the rest: STD puts 12345 into the middle of 777777777777 and
// gives 712345777777. XCA drops Q and P and exchanges the signs; XCL exchanges P with the MQ's
// sign and leaves the AC plus.
const TInstrCase LoadStoreCases[] = {
    {"LDQ", Inst(LDQ, CaseY), {.MQ = 1, .Y = S | 012345670123}, {.MQ = S | 012345670123, .Y = S | 012345670123}},
    {"STQ", Inst(STQ, CaseY), {.MQ = S | 077, .Y = Ones}, {.MQ = S | 077, .Y = S | 077}},
    {"SLQ replaces the left half", Inst(SLQ, CaseY), {.MQ = 0123456701234, .Y = Ones},
     {.MQ = 0123456701234, .Y = 0123456777777}},
    {"STO of -5 with P set stores -5", Inst(STO, CaseY), {.Sgn = true, .AC = S | 5, .Y = Ones},
     {.Sgn = true, .AC = S | 5, .Y = S | 5}},
    {"STO drops Q and P of a plus AC", Inst(STO, CaseY), {.AC = Q | S | 5, .Y = Ones}, {.AC = Q | S | 5, .Y = 5}},
    {"SLW of -5 with P set stores P as the sign", Inst(SLW, CaseY), {.Sgn = true, .AC = S | 5},
     {.Sgn = true, .AC = S | 5, .Y = S | 5}},
    {"SLW drops Q and the sign", Inst(SLW, CaseY), {.Sgn = true, .AC = Q | 5, .Y = Ones},
     {.Sgn = true, .AC = Q | 5, .Y = 5}},
    {"STP: P,1,2 replace S,1,2", Inst(STP, CaseY), {.AC = Q | 0500000000000, .Y = Ones},
     {.AC = Q | 0500000000000, .Y = 0577777777777}},
    {"STD", Inst(STD, CaseY), {.AC = Ones, .Y = 0}, {.AC = Ones, .Y = 0077777000000}},
    {"STD keeps the rest", Inst(STD, CaseY), {.AC = 0012345000000, .Y = Ones},
     {.AC = 0012345000000, .Y = 0712345777777}},
    {"STT", Inst(STT, CaseY), {.AC = Ones, .Y = 0}, {.AC = Ones, .Y = 0000000700000}},
    {"STA", Inst(STA, CaseY), {.AC = 012345, .Y = 0123456700000}, {.AC = 012345, .Y = 0123456712345}},
    {"STL stores the location after the STL", Inst(STL, CaseY), {.Y = Ones}, {.Y = 0777777700101}},
    {"STZ", Inst(STZ, CaseY), {.Y = Ones}, {.Y = 0}},
    {"XCA moves the AC's sign and magnitude", Inst(XCA), {.Sgn = true, .AC = Q | S | 5, .MQ = 7},
     {.AC = 7, .MQ = S | 5}},
    {"XCA gives the AC the MQ's sign", Inst(XCA), {.AC = 5, .MQ = S | 7}, {.Sgn = true, .AC = 7, .MQ = 5}},
    {"XCL swaps logically", Inst(XCL), {.Sgn = true, .AC = Q | S | 5, .MQ = S | 7},
     {.AC = S | 7, .MQ = S | 5}},
};

TEST_F(LoadStoreTest, LoadsStoresAndExchanges) { RunCases(LoadStoreCases); }

TEST_F(LoadStoreTest, StoreLocationAndTrapContinuesAtTwo) {
  // With ones there beforehand, the result 777777700101 shows that only the address part of
  // location 0 is replaced.
  Place(0, {Ones});
  RunCase({"STR", STR, {.Y = 3}, {.Y = 3}, TCTRAP, 2});
  EXPECT_EQ(Oct(core::Core[0]), Oct(0777777700101));
}

TEST_F(LoadStoreTest, StoreLocationAndTrapRunsTheTrapRoutine) {
  // STR at 100 enters location 2, which stores location 0's return address and halts.
  Place(2, {Inst(0500, 0), Inst(0601, 0300), Inst(0420)});  // CLA 0, STO 300, HPR
  Place(CaseAt, {STR, Inst(0420)});
  RunFrom(CaseAt);
  EXPECT_EQ(Oct(core::Core[0300] & AddrMask), Oct(CaseAt + 1));
  // The halt is the third word of the routine, at location 4, and the counter has already moved
  // past it.
  EXPECT_EQ(InstCtr, 5);
}

TEST_F(LoadStoreTest, EnterKeysLoadsTheMQ) {
  KeysReg = S | 0123;
  RunCase({"ENK", ENK, {.MQ = 7}, {.MQ = S | 0123}});
}

TEST_F(LoadStoreTest, StoresAreIndexedIndirectAndSeenByTheStoreStop) {
  // An index register is subtracted: CaseY + 5 becomes CaseY, and 0305 becomes 0300, whose word
  // then leads to CaseY.
  XegXR[3] = 5;
  Place(0300, {CaseY});
  const TInstrCase Cases[] = {
      {"STO indexed", Inst(STO, CaseY + 5, 3), {.AC = 6}, {.AC = 6, .Y = 6}},
      {"STQ indirect", Indirect(Inst(STQ, 0300)), {.MQ = 7}, {.MQ = 7, .Y = 7}},
      {"LDQ indexed and indirect", Indirect(Inst(LDQ, 0305, 3)), {.Y = 011}, {.MQ = 011, .Y = 011}},
  };
  RunCases(Cases);
  // Set only after the cases above, since two of them store to this same address and would stop
  // too.
  stops::AlterStopAddr = CaseY;
  stops::AlterStopStop = true;
  // The stop lets the store finish: the new word is in core and in the message, and the counter is
  // past the SLW.
  RunCase({"SLW at the store stop", Inst(SLW, CaseY), {.AC = 4}, {.AC = 4, .Y = 4}, TCNONE, CaseAt + 1,
           "Store to Address 00200 (000000000004)"});
  EXPECT_EQ(CorTrcAdr, CaseY);
}

}  // namespace
}  // namespace orvix::test
