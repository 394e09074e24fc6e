// Processor speed: the loop below, placed in core at octal 100, executes
// 65,536,002 instructions through the run loop with two channels installed,
// tracing off and no windows.
//
//   100  AXT 1000,2
//   101  AXT 32767,1
//   102  ADD 300
//   103  TIX 102,1,1
//   104  TIX 101,2,1
//   105  HPR
//   300  1
#include <benchmark/benchmark.h>

#include <cstdio>

#include "interface/MachineSetup.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"

namespace {

using namespace orvix;

constexpr TWord Word(int Op, TAddr Y, int Tag = 0, TAddr Decr = 0) {
  return (TWord(Op) << 24) | (TWord(Decr) << 18) | (TWord(Tag) << 15) | Y;
}
constexpr TWord TIX(TAddr Y, int Tag, TAddr Decr) {
  return (TWord(2) << 33) | (TWord(Decr) << 18) | (TWord(Tag) << 15) | Y;
}

void PlaceLoop() {
  const TWord Program[] = {Word(0774, 1000, 2), Word(0774, 32767, 1), Word(0400, 0300),
                           TIX(0102, 1, 1),     TIX(0101, 2, 1),      Word(0420, 0)};
  for (int I = 0; I < 6; ++I) core::Core[0100 + I] = Program[I];
  core::Core[0300] = 1;
}

void BM_SpeedLoop(benchmark::State& State) {
  BuildMachine();
  PlaceLoop();
  int64_t Executed = 0;
  for (auto _ : State) {
    cpu::CPUReset();
    cpu::SetIC(0100, TCNONE);
    cpu::StopPend = false;
    cpu::Process();
    Executed += cpu::InstCount;
  }
  if (cpu::InstCount != 65536002 || cpu::RegAC != 32767000) {
    State.SkipWithError("the loop did not run as expected");
    return;
  }
  State.counters["MIPS"] =
      benchmark::Counter(double(Executed) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpeedLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
