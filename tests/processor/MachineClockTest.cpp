// The machine clock: the memory cycles each instruction takes, and how long
// a cycle lasts on each model.
#include <vector>

#include "InstrCaseTable.h"
#include "processor/FCoreView.h"
#include "processor/InstrTiming.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace op;

using namespace op;

struct TCycleCase {
  const char* Name;
  int Model;
  std::vector<TWord> Program;  // at 0100; an HPR (one cycle) follows
  TWord At0200;                // the operand word
  TWord MQ;
  int64_t Cycles;              // of the program, the HPR not counted
};

class MachineClockTest : public MachineTest, public ::testing::WithParamInterface<TCycleCase> {};

TEST_P(MachineClockTest, AnInstructionTakesItsCycles) {
  const TCycleCase& C = GetParam();
  cpu::CPUType = C.Model;
  cpu::CPUReset(Machine);
  std::vector<TWord> Words = C.Program;
  Words.push_back(Inst(HPR));
  for (size_t I = 0; I < Words.size(); ++I) core::SetCore(Machine, TAddr(0100 + I), Words[I]);
  core::SetCore(Machine, 0200, C.At0200);
  core::SetCore(Machine, 0201, 0200);  // an indirect address
  cpu::RegMQ = C.MQ;
  RunFrom(0100);
  ASSERT_EQ(cpu::StopMesg, "Stopped - Press Start");
  EXPECT_EQ(cpu::Cycles - 1, C.Cycles) << C.Name;
}

constexpr TWord One = 1, Big = 0377777777777;
constexpr TWord FloatOne = 0201400000000;

INSTANTIATE_TEST_SUITE_P(
    Instructions, MachineClockTest,
    ::testing::Values(
        // The I and E cycles of an instruction with a storage operand; a transfer's I cycle.
        TCycleCase{"CLA", 7090, {Inst(CLA, 0200)}, One, 0, 2},
        TCycleCase{"TRA", 7090, {Inst(TRA, 0101)}, One, 0, 1},
        TCycleCase{"AXT", 7090, {Inst(AXT, 1, 1)}, One, 0, 1},
        // One cycle more for an indirect address.
        TCycleCase{"CLA indirect", 7090, {Indirect(Inst(CLA, 0201))}, One, 0, 3},
        // TIX, taken or not: two cycles.
        TCycleCase{"TIX not taken", 7090, {Inst(AXT, 1, 1), PInst(TIX, 0101, 1, 1)}, One, 0, 1 + 2},
        TCycleCase{"TIX taken", 7090, {Inst(AXT, 2, 1), PInst(TIX, 0101, 1, 1)}, One, 0, 1 + 2 + 2},
        // Multiply: 2 cycles for a zero multiplicand, IBM's 14 at most otherwise.
        TCycleCase{"MPY by zero", 7090, {Inst(MPY, 0200)}, 0, Big, 2},
        TCycleCase{"MPY", 7090, {Inst(MPY, 0200)}, Big, Big, 14},
        // Divide: 14 at most; a divide check ends after one L cycle.
        TCycleCase{"DVP", 7090, {Inst(DVP, 0200)}, Big, One, 14},
        TCycleCase{"DVP divide check", 7090, {Inst(DVP, 0200)}, 0, One, 3},
        // Shifts: the I cycle and one L cycle for each 12 places begun.
        TCycleCase{"ALS 0", 7090, {Inst(ALS, 0)}, 0, 0, 1},
        TCycleCase{"ALS 12", 7090, {Inst(ALS, 12)}, 0, 0, 2},
        TCycleCase{"ALS 13", 7090, {Inst(ALS, 13)}, 0, 0, 3},
        TCycleCase{"LRS 35", 7090, {Inst(LRS, 35)}, 0, 0, 4},
        // Convert: an L cycle and an E cycle for each character.
        TCycleCase{"CVR 6", 7090, {Inst(CVR, 0200, 0, 6)}, 0, 0, 1 + 1 + 6},
        // Floating point: the 7094's arithmetic unit is the faster.
        TCycleCase{"FAD 7090", 7090, {Inst(FAD, 0200)}, FloatOne, 0, 7},
        TCycleCase{"FAD 7094", 7094, {Inst(FAD, 0200)}, FloatOne, 0, 4},
        TCycleCase{"FMP 7090", 7090, {Inst(FMP, 0200)}, FloatOne, FloatOne, 13},
        TCycleCase{"FMP 7094", 7094, {Inst(FMP, 0200)}, FloatOne, FloatOne, 5}),
    [](const ::testing::TestParamInfo<TCycleCase>& I) {
      std::string N = I.param.Name;
      for (char& C : N)
        if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
      return N;
    });

class MachineTimeTest : public MachineTest {};

// IBM's tape diagnostic 9T01A waits 40 ms with AXT 1666,1 / TIX *,1,1 on the
// 709: two 12-microsecond cycles a turn. The same loop on the 7090 (2.18
// microseconds a cycle) and the 7094 (2.0) is as many cycles, shorter.
TEST_F(MachineTimeTest, TheDiagnosticsDelayLoopTakesItsTimeOnEachModel) {
  for (int Model : {709, 7090, 7094}) {
    cpu::CPUType = Model;
    cpu::CPUReset(Machine);
    Place(0100, {Inst(AXT, 1666, 1), PInst(TIX, 0101, 1, 1), Inst(HPR)});
    RunFrom(0100);
    ASSERT_EQ(cpu::StopMesg, "Stopped - Press Start");
    EXPECT_EQ(cpu::Cycles, 1 + 1666 * 2 + 1) << Model;
    const double Ms = double(cpu::Cycles) * cpu::CycleMicroseconds(Model) / 1000.0;
    const double Expected = Model == 709 ? 40.0 : Model == 7090 ? 40.0 * 2.18 / 12 : 40.0 * 2.0 / 12;
    EXPECT_NEAR(Ms, Expected, Expected * 0.01) << Model;
  }
}

// The Reset key starts the clock again with the instruction count.
TEST_F(MachineTimeTest, TheResetKeyStartsTheClockAgain) {
  Place(0100, {Inst(CLA, 0100), Inst(HPR)});
  RunFrom(0100);
  EXPECT_EQ(cpu::Cycles, 3);
  cpu::CPUReset(Machine);
  EXPECT_EQ(cpu::Cycles, 0);
  EXPECT_EQ(cpu::InstCount, 0);
}

}  // namespace
}  // namespace orvix::test
