// Tape reading speed: a 10 MB binary tape image read by a channel program
// into core, through the run loop as a program would, in MB of tape frames
// per second. And a 500 MB image loaded and read the same way, with the
// memory it takes: the peak resident size of the process over the load and
// the read, less what it was before.
#include <benchmark/benchmark.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>

#include "channels/DevTAP.h"
#include "channels/XChanDevs.h"
#include "session/MachineSetup.h"
#include "support/TestMachine.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace {

using namespace orvix;

constexpr int RecordWords = 1000;
constexpr int RecordFrames = 6 * RecordWords;

uint8_t BinFrame(uint8_t V) { return std::popcount(unsigned(V)) % 2 == 0 ? V | 0x40 : V; }

TWord RecordWord(int R, int W) { return (TWord(R) << 18 | W) ^ 0252525252525; }

// A tape image file of records of 1000 words, each word's frames with odd
// parity, then a file mark; written record by record.
std::string WriteTapeImage(int Records, const char* Name) {
  const std::string FN = (std::filesystem::temp_directory_path() / Name).string();
  std::ofstream Out(FN, std::ios::binary);
  std::string Record(RecordFrames, '\0');
  for (int R = 0; R < Records; ++R) {
    for (int W = 0; W < RecordWords; ++W)
      for (int F = 0; F < 6; ++F) Record[size_t(6 * W + F)] = char(BinFrame(uint8_t((RecordWord(R, W) >> (30 - 6 * F)) & 077)));
    Record[0] = char(Record[0] | 0x80);
    Out.write(Record.data(), RecordFrames);
  }
  Out.put(char(0x8F));
  return FN;
}

constexpr TWord Op(int Code, TAddr Y) { return (TWord(Code) << 24) | Y; }
constexpr TWord Ccw(int Cmd, int Count, TAddr Y) { return (TWord(Cmd) << 33) | (TWord(Count) << 18) | Y; }

// Drive A1 with the image FN mounted, and in core a program that reads it
// to its file mark: 0: RDS A1 (binary); 1: RCHA 100; 2: TCOA 2; 3: HPR;
// 100: IORP 1000,,10000; 101: TCH 100 - record after record.
chan::TDevice* MountAndProgram(const std::string& FN) {
  chan::DefineDevice(01201, chan::DT729);
  chan::TDevice* Tape = chan::GetDeviceRef(01201, true);
  Tape->AttachFile(FN, false);
  const TWord Program[] = {Op(0762, 01221), Op(0540, 0100), Op(0060, 2), Op(0420, 0)};
  for (TAddr A = 0; A < 4; ++A) core::Core[A] = Program[A];
  core::Core[0100] = Ccw(chan::CCIORP, RecordWords, 010000);
  core::Core[0101] = Ccw(chan::CCTCH, 0, 0100);
  return Tape;
}

void ReadToTheFileMark(chan::TDevice& Tape) {
  Tape.RewindFile();
  chan::Channels[1]->SetEOFInd(false);
  cpu::SetIC(0, TCNONE);
  cpu::StopPend = false;
  cpu::Process(Machine);
}

void ReportRead(benchmark::State& State, int Records, int64_t Frames) {
  if (core::Core[010000] != RecordWord(Records - 1, 0)) State.SkipWithError("the last record did not arrive");
  State.SetBytesProcessed(State.iterations() * Frames);
  State.counters["MB/s"] =
      benchmark::Counter(double(Frames) / 1e6 * double(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_TapeRead(benchmark::State& State) {
  constexpr int Records = 10 * 1000 * 1000 / RecordFrames;
  BuildMachine(Machine, Views);
  const std::string FN = WriteTapeImage(Records, "orvix_bench_tape.BIN");
  chan::TDevice* Tape = MountAndProgram(FN);
  for (auto _ : State) ReadToTheFileMark(*Tape);
  ReportRead(State, Records, Tape->DataSize());
  std::filesystem::remove(FN);
}
BENCHMARK(BM_TapeRead)->Unit(benchmark::kMillisecond);

// A value of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMB(const std::string& Key) {
  std::ifstream In("/proc/self/status");
  std::string Line;
  while (std::getline(In, Line))
    if (Line.rfind(Key + ":", 0) == 0) return std::stod(Line.substr(Key.size() + 1)) / 1024.0;
  return 0;
}

// Starts the peak resident size again from the present size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_LargeTapeLoadAndRead(benchmark::State& State) {
  constexpr int Records = 500 * 1000 * 1000 / RecordFrames;
  const std::string FN = WriteTapeImage(Records, "orvix_bench_large_tape.BIN");
  const double ImageMB = double(std::filesystem::file_size(FN)) / (1024.0 * 1024.0);
  int64_t Frames = 0;
  double PeakMB = 0;
  for (auto _ : State) {
    State.PauseTiming();
    BuildMachine(Machine, Views);
    const double Before = StatusMB("VmRSS");
    ResetPeak();
    State.ResumeTiming();
    chan::TDevice* Tape = MountAndProgram(FN);
    ReadToTheFileMark(*Tape);
    State.PauseTiming();
    PeakMB = StatusMB("VmHWM") - Before;
    Frames = Tape->DataSize();
    chan::DropChannels();
    State.ResumeTiming();
  }
  ReportRead(State, Records, Frames);
  State.counters["ImageMB"] = ImageMB;
  State.counters["PeakMB"] = PeakMB;
  State.counters["PeakPerImage"] = PeakMB / ImageMB;
  std::filesystem::remove(FN);
}
BENCHMARK(BM_LargeTapeLoadAndRead)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
