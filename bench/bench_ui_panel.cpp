// The console's register displays while the machine runs: each display
// update sets every register display. Measured: the accumulator display with
// a changing value (lamps and text drawn into its surface), with an unchanged
// value (nothing drawn), and a whole console-sized set of 17 displays.
// Runs on Qt's offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QApplication>
#include <memory>
#include <vector>

#include "desktop/ui/DispReg.h"
#include "support/TestViews.h"

namespace {

using orvix::ui::TDispReg;

const char* const ACLegend =
    "S - . Q P 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
    "31 32 33 34 35";
const char* const WordLegend =
    "S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
    "34 35";
const char* const AddrLegend = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";

std::unique_ptr<TDispReg> Display(const char* Legend) {
  auto R = std::make_unique<TDispReg>();
  R->SetPanelOptions(&orvix::Views.Panel);
  R->SetCompact(true);
  R->SetBitHeight(16);
  R->SetLedHeight(12);
  R->SetLegend(QString::fromLatin1(Legend));
  R->show();
  return R;
}

void BM_ChangingAccumulator(benchmark::State& State) {
  auto R = Display(ACLegend);
  qint64 V = 0;
  for (auto _ : State) {
    V = (V * 6364136223846793005LL + 1442695040888963407LL) & 01777777777777LL;
    R->SetValue(V);
  }
  QCoreApplication::processEvents();
}
BENCHMARK(BM_ChangingAccumulator);

void BM_CountingAccumulator(benchmark::State& State) {
  auto R = Display(ACLegend);
  qint64 V = 0;
  for (auto _ : State) R->SetValue(V += 1000);  // a few low bits change
  QCoreApplication::processEvents();
}
BENCHMARK(BM_CountingAccumulator);

void BM_CountingAccumulatorLampsOnly(benchmark::State& State) {
  auto R = Display(ACLegend);
  orvix::cmps::ShowTextValues = false;
  qint64 V = 0;
  for (auto _ : State) R->SetValue(V += 1000);
  orvix::cmps::ShowTextValues = true;
  QCoreApplication::processEvents();
}
BENCHMARK(BM_CountingAccumulatorLampsOnly);

void BM_UnchangedAccumulator(benchmark::State& State) {
  auto R = Display(ACLegend);
  R->SetValue(0123456701234);
  for (auto _ : State) R->SetValue(0123456701234);
}
BENCHMARK(BM_UnchangedAccumulator);

// IC, SR, AC, MQ, SI, seven index registers and five channel registers: the
// instruction counter and storage register change on every update, the rest
// stays, as in a tight loop.
void BM_ConsoleUpdate(benchmark::State& State) {
  std::vector<std::unique_ptr<TDispReg>> All;
  All.push_back(Display(AddrLegend));
  All.push_back(Display(WordLegend));
  All.push_back(Display(ACLegend));
  for (int I = 0; I < 2; ++I) All.push_back(Display(WordLegend));
  for (int I = 0; I < 11; ++I) All.push_back(Display(AddrLegend));
  All.push_back(Display(WordLegend));
  qint64 N = 0;
  for (auto _ : State) {
    ++N;
    All[0]->SetValue(0100 + N % 4);
    All[1]->SetValue(0050000000000 + N % 4);
    for (size_t I = 2; I < All.size(); ++I) All[I]->SetValue(qint64(I));
    if (N % 100 == 0) QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ConsoleUpdate);

}  // namespace

int main(int argc, char** argv) { return orvix::bench::RunWithInterface(argc, argv); }
