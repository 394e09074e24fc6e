// The index-register instructions, one row per case, through fetch and execute.
#include "InstrCaseTable.h"
#include "channels/CharCodes.h"

namespace orvix::test {
namespace {

using namespace op;
using S = TCpuState;

// All 36 bits set, used as the old contents of a word that is stored into: digits outside the
// written 15-bit field must stay 7, so a store that cleared the rest of the word would show.
constexpr TWord Ones = 0777777777777;
// Digit by digit this is 1 for Q, 2 for P and bits 1-2, decrement 34567, tag 0 and address 12345.
// A place instruction that kept the old bits outside its own field would leave some of these
// digits behind and fail its row.
constexpr TWord Junk = 01234567012345;  // Q set, with a minus sign below: a busy accumulator

// Adds nothing to the fixture; it gives these tests their own suite name.
class IndexRegisterTest : public InstrCaseTest {};

// Each row gives the state before and, where something changes, a lambda that edits a copy of it
// into the state wanted. What the lambda does not touch must come out unchanged, so a load that
// also altered the AC, or a store that reached a second word, fails its row. The machine is
// rebuilt for each row, so the rows do not depend on their order.
TEST_F(IndexRegisterTest, EverySubcode) {
  // Complements are two's complements in 15 bits, 0100000 minus the value: 3 gives 077775 and 1
  // gives 077777. A word's twelve octal digits split into prefix 1, decrement 5, tag 1 and address
  // 5, so 0123456012345 has decrement 23456 and address 12345, and 77776 stored into the decrement
  // of all ones gives 777776777777. In the indirect row location 0200 holds 0300, and the 7 must
  // replace that address instead of going to location 0300.
  RunCases({
      {.Name = "EMTM enters multiple tag mode",
       .Words = {MinusX(016)},
       .After = [](S& s) { s.MTag = true; }},
      {.Name = "LMTM leaves multiple tag mode",
       .Words = {PlusX(016)},
       .Before = {.MTag = true},
       .After = [](S& s) { s.MTag = false; }},
      {.Name = "PCA places the complement of the register in the address, sign plus",
       .Words = {Inst(PCA, 0, 2)},
       .Before = {.AC = Junk, .Minus = true, .XR = {0, 0, 3}},
       .After = [](S& s) { s.AC = 077775; s.Minus = false; }},
      {.Name = "PCD places the complement of the register in the decrement",
       .Words = {Inst(PCD, 0, 1)},
       .Before = {.AC = Junk, .Minus = true, .XR = {0, 1}},
       .After = [](S& s) { s.AC = 0077777000000; s.Minus = false; }},
      {.Name = "SCA stores the complement into the address part only",
       .Words = {Inst(SCA, 0200, 4)},
       .Before = {.XR = {0, 0, 0, 0, 2}, .Core = {{0200, Ones}}},
       .After = [](S& s) { s.Core[0200] = 0777777777776; }},
      {.Name = "SCD stores the complement into the decrement part only",
       .Words = {Inst(SCD, 0200, 4)},
       .Before = {.XR = {0, 0, 0, 0, 2}, .Core = {{0200, Ones}}},
       .After = [](S& s) { s.Core[0200] = 0777776777777; }},
      {.Name = "LXA loads the address part",
       .Words = {Inst(LXA, 0200, 1)},
       .Before = {.Core = {{0200, 0123456012345}}},
       .After = [](S& s) { s.XR[1] = 012345; }},
      {.Name = "LAC loads the complement of the address part",
       .Words = {Inst(LAC, 0200, 1)},
       .Before = {.Core = {{0200, 0123456000003}}},
       .After = [](S& s) { s.XR[1] = 077775; }},
      {.Name = "LXD loads the decrement part",
       .Words = {Inst(LXD, 0200, 1)},
       .Before = {.Core = {{0200, 0123456012345}}},
       .After = [](S& s) { s.XR[1] = 023456; }},
      {.Name = "LDC loads the complement of the decrement part",
       .Words = {Inst(LDC, 0200, 1)},
       .Before = {.Core = {{0200, 0400001000000}}},
       .After = [](S& s) { s.XR[1] = 077777; }},
      {.Name = "AXT loads the address",
       .Words = {Inst(AXT, 5, 2)},
       .After = [](S& s) { s.XR[2] = 5; }},
      {.Name = "AXC 3 with tag 2 gives 77775",
       .Words = {Inst(AXC, 3, 2)},
       .After = [](S& s) { s.XR[2] = 077775; }},
      {.Name = "PAX takes the address part of the AC, Q and P ignored",
       .Words = {Inst(PAX, 0, 3)},
       .Before = {.AC = 01777777012345},
       .After = [](S& s) { s.XR[3] = 012345; }},
      {.Name = "PAC takes the complement of the address part of the AC",
       .Words = {Inst(PAC, 0, 3)},
       .Before = {.AC = 0000000000001},
       .After = [](S& s) { s.XR[3] = 077777; }},
      {.Name = "PXA places the register in the address, all else cleared",
       .Words = {Inst(PXA, 0, 5)},
       .Before = {.AC = Junk, .Minus = true, .XR = {0, 0, 0, 0, 0, 012345}},
       .After = [](S& s) { s.AC = 012345; s.Minus = false; }},
      {.Name = "PXD places the register in the decrement",
       .Words = {Inst(PXD, 0, 5)},
       .Before = {.AC = Junk, .Minus = true, .XR = {0, 0, 0, 0, 0, 012345}},
       .After = [](S& s) { s.AC = 0012345000000; s.Minus = false; }},
      {.Name = "PDX with AC 000012000000 sets register 1 to 12",
       .Words = {Inst(PDX, 0, 1)},
       .Before = {.AC = 0000012000000},
       .After = [](S& s) { s.XR[1] = 012; }},
      {.Name = "PDX cuts to 15 bits: Q, P and bits 1-2 are not part of the decrement",
       .Words = {Inst(PDX, 0, 1)},
       .Before = {.AC = 01700012777777},
       .After = [](S& s) { s.XR[1] = 012; }},
      {.Name = "PDC takes the complement of the decrement of the AC",
       .Words = {Inst(PDC, 0, 1)},
       .Before = {.AC = 0000001000000},
       .After = [](S& s) { s.XR[1] = 077777; }},
      {.Name = "SXA stores at its own address, not indexed by its tag",
       .Words = {Inst(SXA, 0200, 6)},
       .Before = {.XR = {0, 0, 0, 0, 0, 0, 012345}, .Core = {{0200, Ones}}},
       .After = [](S& s) { s.Core[0200] = 0777777712345; }},
      {.Name = "SXD stores into the decrement part",
       .Words = {Inst(SXD, 0200, 6)},
       .Before = {.XR = {0, 0, 0, 0, 0, 0, 012345}, .Core = {{0200, Ones}}},
       .After = [](S& s) { s.Core[0200] = 0712345777777; }},
      {.Name = "the indirect flag does not make SXA indirect",
       .Words = {Indirect(Inst(SXA, 0200, 1))},
       .Before = {.XR = {0, 7}, .Core = {{0200, 0300}}},
       .After = [](S& s) { s.Core[0200] = 7; }},
  });
}

// Tag 0 names no register, so a load has nowhere to put its value and the other instructions work
// with zero. The complement forms give zero too: 0100000 minus 0, cut to 15 bits, is 0, which is
// why PCA and PCD share one expectation with PXA and PXD.
TEST_F(IndexRegisterTest, TagZero) {
  // Register n holds n, so a place or store that wrongly read a register would give a nonzero
  // field. Element 0 only keeps the indexes aligned: RunCases copies and compares registers 1 to
  // 7.
  const std::array<TAddr, 8> Busy = {0, 1, 2, 3, 4, 5, 6, 7};
  // The load rows have no After, which makes the expected state the Before state itself, with the
  // AC and location 0200 included. The octal operation code in each name tells which instruction
  // of a loop failed.
  std::vector<TInstrCase> Cases;
  // Loads of an index register do nothing at all with tag 0.
  for (int Op : {LXA, LAC, LXD, LDC, AXT, AXC, PAX, PAC, PDX, PDC})
    Cases.push_back({.Name = "load " + codes::IntToOct(Op, 4) + " with tag 0",
                     .Words = {Inst(Op, 0200, 0)},
                     .Before = {.AC = Junk, .XR = Busy, .Core = {{0200, Ones}}}});
  // Places of tag 0 clear the AC; stores of tag 0 store zero into the field.
  for (int Op : {PCA, PCD, PXA, PXD})
    Cases.push_back({.Name = "place " + codes::IntToOct(Op, 4) + " with tag 0",
                     .Words = {Inst(Op, 0, 0)},
                     .Before = {.AC = Junk, .Minus = true, .XR = Busy},
                     .After = [](S& s) { s.AC = 0; s.Minus = false; }});
  // Only the last five digits, the address part, go to zero; prefix, decrement and tag keep their
  // sevens.
  Cases.push_back({.Name = "SXA with tag 0",
                   .Words = {Inst(SXA, 0200, 0)},
                   .Before = {.XR = Busy, .Core = {{0200, Ones}}},
                   .After = [](S& s) { s.Core[0200] = 0777777700000; }});
  // A ones' complement of zero would be 77777 and leave the word as it was; the two's complement
  // is zero and clears the five decrement digits.
  Cases.push_back({.Name = "SCD with tag 0",
                   .Words = {Inst(SCD, 0200, 0)},
                   .Before = {.XR = Busy, .Core = {{0200, Ones}}},
                   .After = [](S& s) { s.Core[0200] = 0700000777777; }});
  RunCases(Cases);
}

// In this mode the three tag bits select registers 1, 2 and 4 separately: tag 3 is 1 and 2, tag 5
// is 1 and 4, tag 6 is 2 and 4. A load writes each selected register, while a read ORs them
// together. The first two rows give registers outside the selection values that must survive.
TEST_F(IndexRegisterTest, MultipleTagMode) {
  // For PXA with tag 6, register 2 holds 1 and register 4 holds 4, so the AC gets 5; the 010 in
  // register 1 would make it 015 if that register were read as well. The last row repeats AXT 5
  // with tag 3 but leaves MTag out: now registers 1 and 2 keep their values and register 3 alone
  // changes.
  RunCases({
      {.Name = "AXT 5 with tag 3 sets registers 1 and 2",
       .Words = {Inst(AXT, 5, 3)},
       .Before = {.XR = {0, 1, 2, 3, 4}, .MTag = true},
       .After = [](S& s) { s.XR[1] = s.XR[2] = 5; }},
      {.Name = "AXT with tag 7 sets registers 1, 2 and 4 and no other",
       .Words = {Inst(AXT, 7, 7)},
       .Before = {.XR = {0, 0, 0, 3, 0, 5, 6, 077777}, .MTag = true},
       .After = [](S& s) { s.XR[1] = s.XR[2] = s.XR[4] = 7; }},
      {.Name = "PXA with tag 6 gives the OR of registers 2 and 4 and leaves both as they were",
       .Words = {Inst(PXA, 0, 6)},
       .Before = {.XR = {0, 010, 1, 0, 4}, .MTag = true},
       .After = [](S& s) { s.AC = 5; }},
      {.Name = "SXA with tag 5 stores the OR of registers 1 and 4",
       .Words = {Inst(SXA, 0200, 5)},
       .Before = {.XR = {0, 1, 0, 0, 2}, .MTag = true},
       .After = [](S& s) { s.Core[0200] = 3; }},
      {.Name = "outside multiple tag mode tag 3 is register 3",
       .Words = {Inst(AXT, 5, 3)},
       .Before = {.XR = {0, 1, 2}},
       .After = [](S& s) { s.XR[3] = 5; }},
  });
}

}  // namespace
}  // namespace orvix::test
