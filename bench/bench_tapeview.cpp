// The tape viewer's listings of a 10 MB tape image, in MB of tape frames per
// second: the binary dump (one line per word) and BCD lines (one per record).
#include <benchmark/benchmark.h>

#include <string>

#include "channels/DevTAP.h"
#include "views/TapeListing.h"
#include "channels/XChanDevs.h"
#include "session/MachineSetup.h"
#include "support/TestMachine.h"
#include "support/TestViews.h"

namespace {

using namespace orvix;

constexpr int RecordFrames = 84;  // a card-image line
constexpr int Records = 10 * 1000 * 1000 / RecordFrames;

// Records of 84 frames of varied characters, the first frame marked, and a
// file mark every 100 records.
std::string TapeImage() {
  std::string Image;
  Image.reserve(size_t(Records) * (RecordFrames + 1));
  for (int R = 0; R < Records; ++R) {
    for (int F = 0; F < RecordFrames; ++F) Image += char(((R + F) % 63 + 1) | (F == 0 ? 0x80 : 0));
    if (R % 100 == 99) Image += char(0x8F);
  }
  return Image;
}

chan::TDevice& Drive() {
  BuildMachine(Machine, Views);
  chan::TDevice* D = chan::DefineDevice(01201, chan::DT729);
  D->IOStream.LoadFromBuffer(TapeImage());
  return *D;
}

void BM_BinaryDump(benchmark::State& State) {
  chan::TDevice& D = Drive();
  size_t Lines = 0;
  for (auto _ : State) {
    tapeview::TTapeListing L;
    L.DispBin(D);
    Lines = L.Lines().size();
  }
  State.counters["lines"] = double(Lines);
  State.SetBytesProcessed(int64_t(State.iterations()) * D.DataSize());
}
BENCHMARK(BM_BinaryDump)->Unit(benchmark::kMillisecond);

void BM_BCDLines(benchmark::State& State) {
  chan::TDevice& D = Drive();
  size_t Lines = 0;
  for (auto _ : State) {
    tapeview::TTapeListing L;
    L.DispBCD(D, true, true);
    Lines = L.Lines().size();
  }
  State.counters["lines"] = double(Lines);
  State.SetBytesProcessed(int64_t(State.iterations()) * D.DataSize());
}
BENCHMARK(BM_BCDLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
