// The trace lines of the fixed-point and data-moving instructions: the
// instruction line and the lines of the registers, indicator and storage
// word each instruction marks as changed.
#include <cstdio>
#include <string>
#include <vector>

#include "InstrCaseFixture.h"
#include "channels/CharCodes.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;
using trace::Bit;

// Steps single instructions under chosen trace flags and compares the full text of the lines they
// add to the shared TraceList. A test sets TraceRecdFlags, loads registers and operand, steps,
// then asks NewLines for what was added. The reading position is kept between calls, so a test
// with several steps checks the lines of each one separately.
class FixedPointTraceTest : public InstrCaseTest {
 protected:
  // The texts traced since the last call, without their "%6.6d " numbers.
  std::vector<std::string> NewLines() {
    std::vector<std::string> Lines;
    // Seen is a member, so the next call goes on where this one ended; it is also the number the
    // line must carry.
    for (; Seen < trace::TraceList.size(); ++Seen) {
      const std::string& T = trace::TraceList[Seen].Text;
      EXPECT_EQ(T.substr(0, 7), Numbered(Seen)) << T;
      Lines.push_back(T.substr(7));
    }
    return Lines;
  }
  static std::string Numbered(size_t N) {
    char Buf[16];
    // Six digits with leading zeros and a blank make up the 7 characters that NewLines cuts off:
    // 12 gives "000012 ".
    std::snprintf(Buf, sizeof Buf, "%6.6d ", static_cast<int>(N));
    return Buf;
  }
  size_t Seen = 0;
};

TEST_F(FixedPointTraceTest, ClearAndAddInstructionLine) {
  trace::TraceRecdFlags = Bit(trace::TIINS);
  Load({.Y = 5});
  Step(Inst(0500, CaseY));
  EXPECT_EQ(NewLines(), std::vector<std::string>{
                            "00100 +0500 00200 CLA  Clear and Add (000000000005) [050000000200]"});
}

TEST_F(FixedPointTraceTest, AccumulatorLineShowsSignPAndOverflow) {
  trace::TraceRecdFlags = Bit(trace::TIREG);
  Load({.Sgn = true, .AC = 5, .Y = PBitMask});
  Step(Inst(04501, CaseY));  // ORA of minus zero: P joins minus five
  EXPECT_EQ(NewLines(), std::vector<std::string>{"AC=S 400000000005 OV=0 " +
                                                 codes::WordDump(0400000000005)});
  Load({.AC = 0200000000000, .Y = 0200000000000});
  // 0200000000000 twice sums to 0400000000000: the carry reaches P and turns the overflow on.
  Step(Inst(0400, CaseY));  // ADD into P
  EXPECT_EQ(NewLines(), std::vector<std::string>{"AC=  400000000000 OV=1 " +
                                                 codes::WordDump(0400000000000)})
      << "the AC line carries the overflow change";
  Load({.AC = QBitMask | 1});
  Step(Inst(0771, 0));  // ARS 0 changes nothing: no line
  EXPECT_TRUE(NewLines().empty());
}

TEST_F(FixedPointTraceTest, MultiplyShowsBothRegisters) {
  trace::TraceRecdFlags = Bit(trace::TIREG);
  Load({.MQ = 3, .Y = PBitMask | 2});
  Step(Inst(0200, CaseY));
  // 3 x -2 is -6: the product fits in the MQ, and the zero AC still takes the minus sign. The
  // outer parentheses keep the comma between the strings from splitting the macro's arguments.
  EXPECT_EQ(NewLines(), (std::vector<std::string>{
                            "AC=S 000000000000 OV=0 " + codes::WordDump(0),
                            "MQ=  400000000006 " + codes::WordDump(0400000000006)}));
}

TEST_F(FixedPointTraceTest, StoresShowTheStorageWord) {
  trace::TraceRecdFlags = Bit(trace::TIREG) | Bit(trace::TIMEM);
  Load({.Sgn = true, .AC = 7});
  // STO changes no register, so no AC line is expected although TIREG is on.
  Step(Inst(0601, CaseY));  // STO
  EXPECT_EQ(NewLines(),
            std::vector<std::string>{"Core[00200]=400000000007 " + codes::WordDump(0400000000007)});
}

TEST_F(FixedPointTraceTest, ConvertShowsIndexRegisterOne) {
  trace::TraceRecdFlags = Bit(trace::TIREG);
  Load({.AC = 0123});
  Step(Inst(0114, 0700, 1, 0));  // CVR with count 0 and tag 1
  // With count 0 the AC keeps 0123 and the address 0700 goes to index register 1 as it is. The AC
  // line appears all the same, unlike after ARS 0.
  EXPECT_EQ(NewLines(), (std::vector<std::string>{
                            "AC=  000000000123 OV=0 " + codes::WordDump(0123), "X1=00700"}));
}

TEST_F(FixedPointTraceTest, LogicalLeftShiftOverflowShowsOnlyInTheACLine) {
  trace::TraceRecdFlags = Bit(trace::TIREG);
  Load({.AC = Bit1Mask});
  Step(Inst(04763, 1));  // LGL 1
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"AC=  400000000000 OV=1 " +
                                                  codes::WordDump(0400000000000),
                                                  "MQ=  000000000000 " + codes::WordDump(0)}));
}

}  // namespace
}  // namespace orvix::test
