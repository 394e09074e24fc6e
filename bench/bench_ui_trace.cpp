// The trace window with a 5,000,000-entry log: rebuilding the filter list
// (Display with all categories and with a search string), taking in the
// entries a run appended (the half-second timer), and turning a page with the
// scroll bar. Then the desktop during a run with the trace window (every
// category recorded), the printer, the core plot and the core view open:
// how long a stop request waits before the run loop honours it, and the
// longest time the interface goes without processing its events.
// Runs on Qt's offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <thread>

#include "channels/ui/FPrinter.h"
#include "operator/ConsoleActions.h"
#include "views/CoreView.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "session/MachineSetup.h"
#include "support/TestMachine.h"
#include "desktop/ui/CorePlotForm.h"
#include "desktop/ui/CoreViewForm.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/DesktopHost.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "views/TraceView.h"
#include "tracing/ui/TraceForm.h"
#include "support/TestViews.h"

namespace {

using namespace orvix;
using namespace orvix::trace;

constexpr size_t BigLog = 5000000;

// The desktop host, but questions are answered No instead of waiting.
class TBenchHost : public ui::TDesktopHost {
 public:
  TMsgResult MessageBox(const std::string&, const std::string&, TMsgButtons B, TMsgIcon) override {
    return B == TMsgButtons::OK ? TMsgResult::OK : TMsgResult::No;
  }
};

TBenchHost BenchHost;
std::unique_ptr<ui::TTraceForm> TraceWindow;

// A fresh machine with the trace window shown, a page of 30 lines.
void FreshMachine() {
  TraceWindow.reset();
  SetHost(&BenchHost);
  SetHooks(&ui::DesktopHooks());
  const auto Dir = std::filesystem::temp_directory_path() / "orvix-bench-ui-trace";
  paths::EXEPATH = (Dir / "Bin").string() + "/";
  paths::EXENAME = "Orvix";
  paths::OutputPath = (Dir / "Output").string();
  BuildMachine(Machine, Views);
  TraceWindow = std::make_unique<ui::TTraceForm>(Views.Forms, Machine, Views.Trace, config::TraceColours);
  TraceWindow->resize(555, 355 + 30 * TraceLineHeight - 200);
  forms::ShowForm(forms::FITRACE);
  QCoreApplication::processEvents();
}

// 5,000,000 entries as a traced run records them: instructions, registers,
// core writes and now and then a device line.
void FillBigLog() {
  FreshMachine();
  StopCount = INT32_MAX;
  const char* Texts[] = {"01000 +0500 CLA 01010          Clear and Add",
                         "      AC=+000000000012 MQ=000000000000 SI=000000000000",
                         "01001 +0601 STO 01011          Store",
                         "Store 01011 000000000012",
                         "Dev   A1 Read record 12 SEL"};
  const TTraceID Cats[] = {TIINS, TIREG, TIINS, TIMEM, TIDEV};
  for (size_t I = 0; I < BigLog; ++I) Trace(Machine, Cats[I % 5], Texts[I % 5]);
  trace::Log.Modified = false;
  EntriesAdded = false;
}

void BigLogOnce() {
  if (TraceList.size() < BigLog) FillBigLog();
}

// Display with every category and no search string; the Scripts box is
// ticked and unticked in turn (no entry has that category), so that every
// Display builds the list anew.
void BM_TraceRebuildAll(benchmark::State& State) {
  BigLogOnce();
  TraceWindow->EBKey->clear();
  bool Scripts = false;
  for (auto _ : State) {
    TraceWindow->CBDispFilter[7]->setChecked(Scripts = !Scripts);
    TraceWindow->PBDisplay->click();
  }
  State.counters["shown"] = double(FilterList.size());
}
BENCHMARK(BM_TraceRebuildAll)->Unit(benchmark::kMillisecond);

// Display with a search string found in one entry of five.
void BM_TraceRebuildSearch(benchmark::State& State) {
  BigLogOnce();
  bool Flip = false;
  for (auto _ : State) {
    TraceWindow->EBKey->setText((Flip = !Flip) ? QStringLiteral("SEL") : QStringLiteral(" SEL"));
    TraceWindow->CBDispFilter[7]->setChecked(Flip);
    TraceWindow->PBDisplay->click();
  }
  TraceWindow->EBKey->clear();
  State.counters["shown"] = double(FilterList.size());
}
BENCHMARK(BM_TraceRebuildSearch)->Unit(benchmark::kMillisecond);

// The timer after a half second of a traced run: 20,000 new entries on top
// of 5,000,000, redisplayed with Auto Display.
void BM_TraceTimerAfterAppend(benchmark::State& State) {
  BigLogOnce();
  TraceWindow->EBKey->clear();
  TraceWindow->PBDisplay->click();
  for (auto _ : State) {
    State.PauseTiming();
    for (int I = 0; I < 20000; ++I) AddTraceEntry(Machine.Log, "01000 +0500 CLA 01010", TIINS);
    State.ResumeTiming();
    trace::TMUpdateTimer(Views.Trace, Machine.Log);
  }
  State.counters["shown"] = double(FilterList.size());
}
BENCHMARK(BM_TraceTimerAfterAppend)->Iterations(200)->Unit(benchmark::kMillisecond);

// One page turn with the scroll bar, the list repainted.
void BM_TracePageTurn(benchmark::State& State) {
  BigLogOnce();
  TraceWindow->EBKey->clear();
  TraceWindow->PBDisplay->click();
  uint64_t Seed = 12345;
  for (auto _ : State) {
    Seed = Seed * 6364136223846793005ULL + 1442695040888963407ULL;
    TraceWindow->SBPos->setValue(1 + int((Seed >> 33) % uint64_t(TraceWindow->SBPos->maximum())));
    TraceWindow->LBTraceDisp->viewport()->repaint();
  }
  State.counters["page"] = double(DispPageSize);
}
BENCHMARK(BM_TracePageTurn)->Unit(benchmark::kMicrosecond);

// A loop that loads, adds and stores without end:
//   100  CLA 200
//   101  ADD 201
//   102  STO 200
//   103  TRA 100
void PlaceLoop() {
  auto Word = [](int Op, TAddr Y) { return (TWord(Op) << 24) | Y; };
  core::Core[0100] = Word(0500, 0200);
  core::Core[0101] = Word(0400, 0201);
  core::Core[0102] = Word(0601, 0200);
  core::Core[0103] = Word(0020, 0100);
  core::Core[0201] = 1;
}

// Starts the loop with Start; after RunMs a second press of Start comes from
// the operator (posted to the interface thread as a click is). Measures how
// long the stop request waited, the longest gap between two turns of the
// interface's event processing during the run, and the entries recorded.
void StopRequest(benchmark::State& State, bool Traced) {
  FreshMachine();
  StopCount = INT32_MAX;
  ClearOnReset = true;
  auto Plot = std::make_unique<ui::TCorePlotForm>(Views.Forms, Views.CorePlot);
  auto View = std::make_unique<ui::TCoreViewForm>(Views.Forms, Machine, Views.CoreView);
  auto Printer = std::make_unique<ui::TPrinterForm>(Views.Forms, Machine, Views.Printer);
  Plot->Initialize();
  Printer->Initialize();
  forms::ShowForm(forms::FICOREPLOT);
  forms::ShowForm(forms::FICOREVIEW);
  forms::ShowForm(forms::FIPRINTER);
  core::PlotDisp = true;
  coreview::SetBaseAddr(Views.CoreView, Machine.Storage, 0100);
  TraceRecdFlags = Traced ? TTraceIDSet(0x3FF) : TTraceIDSet(0);
  PlaceLoop();
  QCoreApplication::processEvents();

  const int RunMs = int(State.range(0));
  double StopMs = 0, MaxGapMs = 0, Entries = 0, Instructions = 0;
  for (auto _ : State) {
    ClearTrace(Machine.Log);
    cpu::SetIC(0100, TCNONE);
    std::atomic<int64_t> AskedAt{0};
    QElapsedTimer Clock;
    Clock.start();
    int64_t LastTick = 0, MaxGap = 0;
    QTimer Tick;
    Tick.setInterval(1);
    QObject::connect(&Tick, &QTimer::timeout, [&] {
      const int64_t Now = Clock.nsecsElapsed();
      if (LastTick) MaxGap = std::max(MaxGap, Now - LastTick);
      LastTick = Now;
    });
    Tick.start();
    std::thread Operator([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(RunMs));
      AskedAt = Clock.nsecsElapsed();
      QMetaObject::invokeMethod(qApp, [] { console::BIStartClick(Machine); }, Qt::QueuedConnection);
    });
    const int64_t Before = cpu::InstCount;
    console::BIStartClick(Machine);
    const int64_t Stopped = Clock.nsecsElapsed();
    Operator.join();
    Tick.stop();
    const double Waited = double(Stopped - AskedAt) / 1e9;
    State.SetIterationTime(Waited);
    StopMs = std::max(StopMs, Waited * 1e3);
    MaxGapMs = std::max(MaxGapMs, double(MaxGap) / 1e6);
    Entries += double(TraceList.size());
    Instructions += double(cpu::InstCount - Before);
    QCoreApplication::processEvents();
  }
  State.counters["worst_stop_ms"] = StopMs;
  State.counters["worst_gap_ms"] = MaxGapMs;
  State.counters["entries_per_run"] = Entries / double(State.iterations());
  State.counters["instr_per_run"] = Instructions / double(State.iterations());
  core::PlotDisp = false;
  TraceRecdFlags = 0;
  forms::HideForm(forms::FICOREPLOT);
  forms::HideForm(forms::FICOREVIEW);
  forms::HideForm(forms::FIPRINTER);
}

void BM_StopRequestTraced(benchmark::State& State) { StopRequest(State, true); }
BENCHMARK(BM_StopRequestTraced)->Arg(1000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StopRequestUntraced(benchmark::State& State) { StopRequest(State, false); }
BENCHMARK(BM_StopRequestUntraced)->Arg(1000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return orvix::bench::RunWithInterface(argc, argv, {}, [] {
    TraceWindow.reset();
    SetHooks(nullptr);
    SetHost(nullptr);
  });
}
