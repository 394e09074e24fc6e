// The assembler's speed on a program of 2,000 lines: the two passes, and the
// two passes with the deck and the tape.
#include <benchmark/benchmark.h>

#include "../tests/asm/LongProgram.h"
#include "asm/Assembler.h"
#include "asm/DeckWriter.h"
#include "asm/TapeWriter.h"
#include "channels/XChanDevs.h"
#include "processor/XInstrDefine.h"

namespace {

// The tables the assembler reads, and the 2,002 lines of the program.
std::vector<std::string> Setup() {
  orvix::itab::InstInit();
  orvix::chan::SetupCommands();
  return orvix::test::LongProgram(200);
}

void BM_Assemble2000Lines(benchmark::State& State) {
  const auto Lines = Setup();
  for (auto _ : State) {
    auto A = orvix::assembler::Assemble(Lines, "LONG.ASM");
    if (!A.Ok()) State.SkipWithError("assembly failed");
    benchmark::DoNotOptimize(A);
  }
  State.SetItemsProcessed(State.iterations() * int64_t(Lines.size()));
}
BENCHMARK(BM_Assemble2000Lines)->Unit(benchmark::kMillisecond);

void BM_Assemble2000LinesToDeckAndTape(benchmark::State& State) {
  const auto Lines = Setup();
  for (auto _ : State) {
    auto A = orvix::assembler::Assemble(Lines, "LONG.ASM");
    benchmark::DoNotOptimize(orvix::assembler::DeckBytes(A.Image, "LONG"));
    benchmark::DoNotOptimize(orvix::assembler::TapeBytes(A.Image));
  }
}
BENCHMARK(BM_Assemble2000LinesToDeckAndTape)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
