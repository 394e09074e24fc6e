// Halts, Start after a halt, and out-of-line execution, run through the run loop.
#include "InstrCaseTable.h"
#include "session/MachineSetup.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace op;

class HaltAndExecuteRunTest : public MachineTest {};

TEST_F(HaltAndExecuteRunTest, HprStopsAndStartContinuesAfterIt) {
  Place(0100, {Inst(HPR), Inst(AXT, 3, 1), Inst(HPR)});
  RunFrom(0100);
  EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
  EXPECT_EQ(cpu::InstCtr, 0101);
  EXPECT_EQ(cpu::XegXR[1], 0);
  EXPECT_FALSE(cpu::CPURunning);
  Resume();
  EXPECT_EQ(cpu::XegXR[1], 3);
  EXPECT_EQ(cpu::InstCtr, 0103);
}

TEST_F(HaltAndExecuteRunTest, HtrStopsAtItsTargetAndStartContinuesThere) {
  Place(0300, {Inst(HTR, 0500), Inst(AXT, 1, 1)});
  Place(0500, {Inst(AXT, 7, 2), Inst(HPR)});
  RunFrom(0300);
  EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
  EXPECT_EQ(cpu::InstCtr, 0500);
  EXPECT_EQ(cpu::XegXR[2], 0);
  Resume();
  EXPECT_EQ(cpu::XegXR[2], 7);
  EXPECT_EQ(cpu::XegXR[1], 0) << "the word after the HTR never ran";
  EXPECT_EQ(cpu::InstCtr, 0502);
}

// XEC at 100 of the word at 200. The words that run afterwards add their own
// bit to register 1: 101 adds 1, 102 adds 2, 400 adds 4, and 201 (the word
// after the executed one, which must never run) adds 10.
TEST_F(HaltAndExecuteRunTest, WhereTheSequenceGoesOnAfterXec) {
  struct Row {
    const char* Name;
    TWord Executed;
    TAddr Marks;
  } Rows[] = {
      {"a skip that skips resumes one word further", Inst(ZET, 0300), 2},
      {"a test that does not skip resumes after the XEC", Inst(NZT, 0300), 3},
      {"a transfer continues at its target", Inst(TRA, 0400), 4},
      {"an ordinary instruction resumes after the XEC", Inst(AXT, 5, 3), 3},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    BuildMachine(Machine, Views);
    Place(0100, {Inst(XEC, 0200), PInst(TXI, 0102, 1, 1), PInst(TXI, 0103, 1, 2), Inst(HPR)});
    Place(0200, {R.Executed, PInst(TXI, 0202, 1, 010), Inst(HPR)});
    Place(0400, {PInst(TXI, 0401, 1, 4), Inst(HPR)});
    RunFrom(0100);
    EXPECT_EQ(cpu::XegXR[1], R.Marks);
    EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
  }
}

}  // namespace
}  // namespace orvix::test
