// Processor speed: the speed loop (SpeedLoop.h) through the run loop with two
// channels installed, tracing off and no windows.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "SpeedLoop.h"
#include "session/MachineSetup.h"
#include "support/TestMachine.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace {

using namespace orvix;

void BM_SpeedLoop(benchmark::State& State) {
  BuildMachine(Machine, Views);
  bench::PlaceSpeedLoop();
  int64_t Executed = 0;
  for (auto _ : State) {
    cpu::CPUReset(Machine);
    cpu::SetIC(0100, TCNONE);
    cpu::StopPend = false;
    cpu::Process(Machine);
    Executed += cpu::InstCount;
  }
  if (cpu::InstCount != bench::SpeedLoopInstructions || cpu::RegAC != bench::SpeedLoopSum) {
    State.SkipWithError("the loop did not run as expected");
    return;
  }
  State.counters["MIPS"] =
      benchmark::Counter(double(Executed) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpeedLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
