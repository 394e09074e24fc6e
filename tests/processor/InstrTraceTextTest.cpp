// The instruction trace lines of the transfer and index-register instructions.
#include <string>
#include <vector>

#include "InstrCaseTable.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using namespace op;

// Records only instruction entries by default, so that the index of a line in Lines() follows the
// order of execution.
class InstrTraceTextTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    cpu::CPUReset(Machine);  // as the console does at start-up: no change marks pending
    trace::TraceRecdFlags = trace::Bit(trace::TIINS);
  }
  // The texts of the trace entries, without their entry numbers.
  static std::vector<std::string> Lines() {
    std::vector<std::string> L;
    // An entry's text starts with a six-digit number and a space, seven characters in all.
    for (const auto& E : trace::TraceList) L.push_back(E.Text.substr(7));
    return L;
  }
};

// The word in brackets reads prefix 1, decrement 00003, tag 2, address 00101.
TEST_F(InstrTraceTextTest, TxiShowsItsTagAndDecrement) {
  Place(0100, {PInst(TXI, 0101, 2, 3), Inst(HPR)});
  RunFrom(0100);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines()[0],
            "00100 +1000 00101 TXI  Transfer with Index 2 Incremented (00003) [100003200101]");
}

TEST_F(InstrTraceTextTest, AnInstructionExecutedByXecIsMarked) {
  Place(0100, {Inst(XEC, 0200), Inst(HPR)});
  Place(0200, {Inst(AXT, 5, 1)});
  RunFrom(0100);
  const auto L = Lines();
  // The executed AXT does not move the instruction counter to 0200: the halt that follows is the
  // one at 0101.
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(L[0].substr(0, 22), "00100 +0522 00200 XEC ");
  EXPECT_EQ(L[1], ">>>>> 00200 +0774 00005 AXT  Address to Index 1 True (00005) [077400100005]");
  EXPECT_EQ(L[2].substr(0, 22), "00101 +0420 00000 HPR ");
}

TEST_F(InstrTraceTextTest, IndirectAddressingShowsBothWords) {
  Place(0100, {Indirect(Inst(TRA, 0200))});
  Place(0200, {0400});
  Place(0400, {Inst(HPR)});
  RunFrom(0100);
  ASSERT_FALSE(Lines().empty());
  // The asterisk and the 6 in the fifth digit mark the indirect word; the address shown after the
  // text is the final one, 0400, taken from location 0200.
  EXPECT_EQ(Lines()[0], "00100 +0020 00200 TRA  Transfer to 00400 [*002060000200 -> 000000000400]");
}

TEST_F(InstrTraceTextTest, ComparisonsShowBothOperandsAndTheOutcome) {
  trace::TraceRecdFlags = trace::Bit(trace::TIREG);
  cpu::SgnAC = true;  // AC minus zero
  cpu::RegMQ = 5;
  // Minus zero counts as lower than plus zero, so the CAS skips both halts and goes on to the TLQ
  // at 0103. There the MQ is printed first; 5 is above minus zero, so no transfer takes place.
  Place(0100, {Inst(CAS, 0200), Inst(HPR), Inst(HPR), Inst(TLQ, 0300), Inst(HPR)});
  Place(0200, {0});
  RunFrom(0100);
  Resume();
  const auto L = Lines();
  ASSERT_EQ(L.size(), 2u) << ::testing::PrintToString(L);
  EXPECT_EQ(L[0], "      400000000000 < 000000000000");
  EXPECT_EQ(L[1], "      000000000005 > 400000000000");
}

// A TIX on itself that runs five times, then a halt.
class RepeatTraceTest : public InstrTraceTextTest {
 protected:
  std::vector<std::string> RunLoop(bool Auto) {
    cpu::AutoMode = Auto;
    cpu::XegXR[1] = 5;
    Place(0100, {PInst(TIX, 0100, 1, 1), Inst(HPR)});
    RunFrom(0100);
    // The register goes 5, 4, 3, 2, 1 in four transfers; the fifth TIX finds 1 not above the
    // decrement 1 and falls through without changing it.
    EXPECT_EQ(cpu::XegXR[1], 1);
    return Lines();
  }
  static constexpr const char* Tix = "00100 +2000 00100 TIX  Transfer on Index 1 (00001) [200001100100]";
  static constexpr const char* Repeated = "     Above instruction was repeated 5 times";
};

TEST_F(RepeatTraceTest, AutomaticModeWritesTheLineOnceAndThenTheCount) {
  const auto L = RunLoop(true);
  ASSERT_EQ(L.size(), 4u);
  EXPECT_EQ(L[0], Tix);
  EXPECT_EQ(L[1], Tix);
  // The count stands ahead of the halt's own line, so it closes the repetition before the next
  // instruction is shown.
  EXPECT_EQ(L[2], Repeated);
  EXPECT_EQ(L[3].substr(0, 5), "00101");
}

TEST_F(RepeatTraceTest, WithoutAutomaticModeEveryRepetitionIsWritten) {
  const auto L = RunLoop(false);
  ASSERT_EQ(L.size(), 8u);
  for (int I = 0; I < 6; ++I) EXPECT_EQ(L[I], Tix) << I;
  EXPECT_EQ(L[6], Repeated);
  EXPECT_EQ(L[7].substr(0, 5), "00101");
}

}  // namespace
}  // namespace orvix::test
