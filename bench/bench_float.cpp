// Floating-point speed: a loop of FMP, FAD and FDP whose multipliers and
// divisors come from tables through an index register, so every instruction
// works on new operands, run by the run loop for about ten million
// instructions.
#include <benchmark/benchmark.h>

#include "session/MachineSetup.h"
#include "support/TestMachine.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace {

using namespace orvix;

constexpr int FMP = 0260, FAD = 0300, FDP = 0241, HPR = 0420;
constexpr int TXI = 1, TIX = 2;

constexpr int Inner = 1000;  // table entries, passes of the inner loop
constexpr int Outer = 2500;  // passes of the outer loop
constexpr int64_t Instructions = int64_t(Outer) * (4 * Inner + 2) + 1;

constexpr TAddr TabA = 02000 + Inner;  // multipliers in [0.25, 0.5) below TabA
constexpr TAddr TabB = 06000 + Inner;  // divisors in [1, 2) below TabB
constexpr TAddr Addend = 012000;

constexpr TWord Word(int Op, TAddr Y, int Tag = 0) {
  return (TWord(Op) << 24) | (TWord(Tag) << 15) | Y;
}
constexpr TWord Prefixed(int Prefix, TAddr Y, int Tag, TAddr Decr) {
  return (TWord(Prefix) << 33) | (TWord(Decr) << 18) | (TWord(Tag) << 15) | Y;
}

// q := (q x A[i] + 0.375) / B[i], which stays near 0.5: no spill, no divide check.
void LoadProgram() {
  BuildMachine(Machine, Views);
  for (int I = 1; I <= Inner; ++I) {
    const TWord Frac = 0400000000 + (TWord(I) << 16);
    core::SetCore(Machine, TabA - I, (TWord(0177) << 27) | Frac);
    core::SetCore(Machine, TabB - I, (TWord(0201) << 27) | Frac);
  }
  core::SetCore(Machine, Addend, 0177600000000);
  const TWord Program[] = {
      Word(FMP, TabA, 1),                 // 0100
      Word(FAD, Addend),                  //
      Word(FDP, TabB, 1),                 //
      Prefixed(TIX, 0100, 1, 1),          //
      Prefixed(TXI, 0105, 1, Inner - 1),  // index 1 back to Inner
      Prefixed(TIX, 0100, 2, 1),          // 0105
      Word(HPR, 0),
  };
  TAddr At = 0100;
  for (TWord W : Program) core::SetCore(Machine, At++, W);
  cpu::XegXR[1] = Inner;
  cpu::XegXR[2] = Outer;
  cpu::RegMQ = 0201400000000;  // q = 1.0
  cpu::SetIC(0100, TCNONE);
}

void BM_FloatLoop(benchmark::State& State) {
  int64_t Total = 0;
  for (auto _ : State) {
    State.PauseTiming();
    LoadProgram();
    State.ResumeTiming();
    cpu::Process(Machine);
    State.PauseTiming();
    if (cpu::InstCount != Instructions || cpu::StopMesg != "Stopped - Press Start" || cpu::OvfInd ||
        cpu::MQOInd || cpu::DvcInd)
      State.SkipWithError("the floating-point loop did not run as planned");
    Total += cpu::InstCount;
    State.ResumeTiming();
  }
  State.counters["instructions"] = benchmark::Counter(double(Instructions));
  State.counters["instr_per_sec"] = benchmark::Counter(double(Total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloatLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
