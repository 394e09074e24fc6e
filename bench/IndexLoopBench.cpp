// Untraced speed of the index-register loop instructions: a nest of AXT, TXI
// and TIX run through the run loop, as a program would.
#include <benchmark/benchmark.h>

#include "session/MachineSetup.h"
#include "support/TestMachine.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace {

using namespace orvix;

constexpr TWord Op(int Code, TAddr Y, int Tag) { return (TWord(Code) << 24) | (TWord(Tag) << 15) | Y; }
constexpr TWord Px(int Prefix, TAddr Y, int Tag, TAddr D) {
  return (TWord(Prefix) << 33) | (TWord(D) << 18) | (TWord(Tag) << 15) | Y;
}

// 0100 AXT N,1; 0101 AXT 1000,2; 0102 TXI 0103,3,1; 0103 TIX 0102,2,1;
// 0104 TIX 0101,1,1; 0105 HPR. Runs about 2 * 1000 * N instructions.
void PlaceLoop(TAddr N) {
  const TWord Words[] = {Op(0774, N, 1),    Op(0774, 1000, 2), Px(1, 0103, 3, 1),
                         Px(2, 0102, 2, 1), Px(2, 0101, 1, 1), Op(0420, 0, 0)};
  TAddr At = 0100;
  for (TWord W : Words) core::Core[At++] = W;
}

void BM_IndexLoop(benchmark::State& State) {
  BuildMachine(Machine, Views);
  PlaceLoop(100);
  int64_t Executed = 0;
  for (auto _ : State) {
    cpu::SetIC(0100, TCNONE);
    cpu::StopPend = false;
    const int64_t Before = cpu::InstCount;
    cpu::Process(Machine);
    Executed += cpu::InstCount - Before;
  }
  State.counters["MIPS"] =
      benchmark::Counter(double(Executed) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IndexLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
