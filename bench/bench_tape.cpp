// Tape reading speed: a 10 MB binary tape image read by a channel program
// into core, through the run loop as a program would, in MB of tape frames
// per second.
#include <benchmark/benchmark.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>

#include "channels/DevTAP.h"
#include "channels/XChanDevs.h"
#include "interface/MachineSetup.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"

namespace {

using namespace orvix;

constexpr int RecordWords = 1000;
constexpr int Records = 10 * 1000 * 1000 / (6 * RecordWords);

uint8_t BinFrame(uint8_t V) { return std::popcount(unsigned(V)) % 2 == 0 ? V | 0x40 : V; }

// Records of 1000 words, each word's frames with odd parity, then a file mark.
std::string TapeImage() {
  std::string Image;
  Image.reserve(size_t(Records) * RecordWords * 6 + 1);
  for (int R = 0; R < Records; ++R)
    for (int W = 0; W < RecordWords; ++W) {
      const TWord Word = (TWord(R) << 18 | W) ^ 0252525252525;
      for (int F = 0; F < 6; ++F) {
        uint8_t Frame = BinFrame(uint8_t((Word >> (30 - 6 * F)) & 077));
        if (W == 0 && F == 0) Frame |= 0x80;
        Image += char(Frame);
      }
    }
  Image += char(0x8F);
  return Image;
}

constexpr TWord Op(int Code, TAddr Y) { return (TWord(Code) << 24) | Y; }
constexpr TWord Ccw(int Cmd, int Count, TAddr Y) { return (TWord(Cmd) << 33) | (TWord(Count) << 18) | Y; }

void BM_TapeRead(benchmark::State& State) {
  BuildMachine();
  const std::string FN = (std::filesystem::temp_directory_path() / "orvix_bench_tape.BIN").string();
  {
    std::ofstream Out(FN, std::ios::binary);
    Out << TapeImage();
  }
  chan::DefineDevice(01201, chan::DT729);
  chan::TDevice* Tape = chan::GetDeviceRef(01201, true);
  Tape->AttachFile(FN, false);
  // 0: RDS A1 (binary); 1: RCHA 100; 2: TCOA 2; 3: HPR.
  // 100: IORP 1000,,10000; 101: TCH 100 - record after record to the file mark.
  const TWord Program[] = {Op(0762, 01221), Op(0540, 0100), Op(0060, 2), Op(0420, 0)};
  for (TAddr A = 0; A < 4; ++A) core::Core[A] = Program[A];
  core::Core[0100] = Ccw(chan::CCIORP, RecordWords, 010000);
  core::Core[0101] = Ccw(chan::CCTCH, 0, 0100);
  const int64_t Frames = Tape->DataSize();
  for (auto _ : State) {
    Tape->RewindFile();
    chan::Channels[1]->SetEOFInd(false);
    cpu::SetIC(0, TCNONE);
    cpu::StopPend = false;
    cpu::Process();
  }
  if (core::Core[010000] != ((TWord(Records - 1) << 18) ^ 0252525252525))
    State.SkipWithError("the last record did not arrive");
  State.SetBytesProcessed(State.iterations() * Frames);
  State.counters["MB/s"] =
      benchmark::Counter(double(Frames) / 1e6 * double(State.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove(FN);
}
BENCHMARK(BM_TapeRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
