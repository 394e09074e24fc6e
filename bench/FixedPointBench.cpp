// Speed of the run loop on fixed-point programs: instructions per second of
// a counted ADD/TIX loop, and of loops of multiplications and divisions.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "interface/MachineSetup.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"

namespace {

using namespace orvix;

constexpr TWord Word(int Op, TAddr Y = 0, int Tag = 0, TAddr Decr = 0) {
  return (TWord(Op) << 24) | (TWord(Decr) << 18) | (TWord(Tag) << 15) | Y;
}
constexpr TWord TIX(TAddr Y, int Tag, TAddr Decr) { return (TWord(2) << 33) | (TWord(Decr) << 18) | (TWord(Tag) << 15) | Y; }

constexpr TAddr Loop = 0100, Data = 0200;
constexpr TAddr Passes = 30000;

// Runs the loop at Loop (its body ending in TIX on index register 1) Passes
// times per benchmark iteration and reports the instruction rate.
void RunLoop(benchmark::State& State, std::initializer_list<TWord> Body) {
  BuildMachine();
  TAddr At = Loop;
  for (TWord W : Body) core::Core[At++] = W;
  core::Core[At++] = TIX(Loop, 1, 1);
  core::Core[At] = Word(0420);  // HPR
  core::Core[Data] = 3;
  core::Core[Data + 1] = 0377777;
  const int64_t Before = cpu::InstCount;
  for (auto _ : State) {
    cpu::XegXR[1] = Passes;
    cpu::SetAS(0, SA0);
    cpu::SetMQ(5);
    cpu::StopPend = false;
    cpu::SetIC(Loop, TCNONE);
    cpu::Process();
  }
  State.SetItemsProcessed(cpu::InstCount - Before);
}

void AddTixLoop(benchmark::State& State) { RunLoop(State, {Word(0400, Data)}); }
BENCHMARK(AddTixLoop)->Unit(benchmark::kMillisecond);

void MultiplyLoop(benchmark::State& State) { RunLoop(State, {Word(0560, Data), Word(0200, Data + 1)}); }
BENCHMARK(MultiplyLoop)->Unit(benchmark::kMillisecond);

void DivideLoop(benchmark::State& State) {
  RunLoop(State, {Word(0560, Data + 1), Word(0760, 0), Word(0221, Data)});  // LDQ, CLM, DVP
}
BENCHMARK(DivideLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
