// The convert instructions: CVR, CRQ and CAQ through chained tables, and the
// load of index register 1.
#include "InstrCaseFixture.h"
#include "processor/FCoreView.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

using namespace op;
constexpr TAddr T1 = 01000, T2 = 02000;  // two 64-word tables

// A convert instruction: count in the decrement, tag 1 loads index register 1.
constexpr TWord Convert(int Op, TAddr Base, int Count, int Tag = 0) { return Inst(Op, Base, Tag, Count); }

class ConvertTest : public InstrCaseTest {
 protected:
  // Table at At: word k holds the character k + Offset (mod 64) in S,1-5 and Next in its address.
  static void Table(TAddr At, int Offset, TAddr Next) {
    for (int K = 0; K < 64; ++K) core::Core[At + K] = (TWord((K + Offset) & 077) << 30) | Next;
  }
};

TEST_F(ConvertTest, ReplacementFromTheACThroughOneTable) {
  Table(T1, 010, T1);
  const TInstrCase Cases[] = {
      {"CVR 6 translates every character", Convert(CVR, T1, 6), {.AC = 0010203047576},
       {.AC = 0111213140506}},
      {"CVR 1 with Q set: Q shifts down into the character position", Convert(CVR, T1, 1),
       {.Sgn = true, .AC = QBitMask | 070}, {.Sgn = true, .AC = 0010000000000}},
      {"CVR 1 reads the table at the base plus the low character", Convert(CVR, T1, 1, 1),
       {.AC = 0123, .XR1 = 5}, {.AC = 0330000000001, .XR1 = T1}},
  };
  RunCases(Cases);
}

TEST_F(ConvertTest, ChainedTablesAndTheIndexOneLoad) {
  Table(T1, 010, T2);
  Table(T2, 020, T1);
  const TInstrCase Cases[] = {
      // Steps read T1[06], T2[05], T1[04]; the last word read names T2.
      {"CVR 3 alternates tables", Convert(CVR, T1, 3, 1), {.AC = 0010203040506, .XR1 = 7},
       {.AC = 0142516010203, .XR1 = T2}},
      {"CVR 3 without tag 1 leaves index register 1", Convert(CVR, T1, 3), {.AC = 0010203040506, .XR1 = 7},
       {.AC = 0142516010203, .XR1 = 7}},
      {"CVR 0 with tag 1 only loads the instruction's address", Convert(CVR, T1 + 5, 0, 1),
       {.Sgn = true, .AC = 0123, .MQ = 4, .XR1 = 7}, {.Sgn = true, .AC = 0123, .MQ = 4, .XR1 = T1 + 5}},
      // Steps read T1[01], T2[02].
      {"CRQ 2 alternates tables", Convert(CRQ, T1, 2, 1), {.Sgn = true, .AC = 5, .MQ = 0010203040506},
       {.Sgn = true, .AC = 5, .MQ = 0030405061122, .XR1 = T1}},
      // Steps read T1[01] (adds 011 in S,1-5 and T2), T2[02] (adds 022 and T1).
      {"CAQ 2 adds the table words", Convert(CAQ, T1, 2, 1), {.AC = 1, .MQ = 0010203040506},
       {.AC = 0330000000000 + T2 + T1 + 1, .MQ = 0030405060102, .XR1 = T1}},
  };
  RunCases(Cases);
}

TEST_F(ConvertTest, AdditionFromTheMQ) {
  core::Core[CaseY + 3] = 0123;
  core::Core[2] = 0456;
  const TInstrCase Cases[] = {
      {"CAQ 1 with MQ 030000000000 reads Y + 3", Convert(CAQ, CaseY, 1), {.AC = 5, .MQ = 030000000000},
       {.AC = 0130, .MQ = 3}},
      {"CAQ keeps the AC to Q,P,1-35 and sets no indicator", Convert(CAQ, CaseY, 1),
       {.Sgn = true, .AC = 01777777777777, .MQ = 030000000000}, {.Sgn = true, .AC = 0122, .MQ = 3}},
      {"CAQ 0 leaves AC and MQ", Convert(CAQ, CaseY, 0), {.AC = 5, .MQ = 030000000000},
       {.AC = 5, .MQ = 030000000000}},
      {"the table address wraps around core", Convert(CAQ, 077775, 1), {.MQ = 050000000000},
       {.AC = 0456, .MQ = 5}},
      {"the count is the low eight bits of the decrement", Convert(CAQ, CaseY, 0401),
       {.MQ = 030000000000}, {.AC = 0123, .MQ = 3}},
  };
  RunCases(Cases);
}

TEST_F(ConvertTest, TheFurtherOperationCodesCarryTheHighBitsOfTheCount) {
  // The count is bits 10-17: the low two bits of the operation code add 64, 128 or 192.
  Table(T1, 1, T1);  // CVR: each step puts the low character plus one at the high end
  const TInstrCase CVRCases[] = {
      {"CVR +0115 count 1 is 65 steps", Convert(0115, T1, 1), {}, {.AC = 0131313131312}},
      {"CVR +0116 count 1 is 129 steps", Convert(0116, T1, 1), {}, {.AC = 0262626252525}},
      {"CVR +0117 count 1 is 193 steps", Convert(0117, T1, 1), {}, {.AC = 0414040404040}},
  };
  RunCases(CVRCases);
  Table(T1, 0, T1);  // CAQ with MQ zero: each step adds T1[0], which is the address T1
  const TInstrCase CAQCases[] = {
      {"CAQ -0115 count 1 is 65 steps", Convert(04115, T1, 1), {}, {.AC = 65 * T1}},
      {"CAQ -0116 count 1 is 129 steps", Convert(04116, T1, 1), {}, {.AC = 129 * T1}},
      {"CAQ -0117 count 1 is 193 steps", Convert(04117, T1, 1), {}, {.AC = 193 * T1}},
  };
  RunCases(CAQCases);
}

}  // namespace
}  // namespace orvix::test
