// The machine's speed with the desktop program's windows up, on Qt's
// offscreen platform unless another is chosen:
//
// - BM_RunWithConsoleShown: bench_cpu's speed loop (65,536,002 instructions)
//   run by a press of the console's Start with the console and the control
//   panel shown and the true factor at 1000, so that the console's displays
//   are updated and the interface's events processed as in the program.
// - BM_SecondStartStops: a machine running a tight loop is stopped by a
//   second press of Start; reports the delay from the press to the run
//   loop's return, and from the moment the press was due (a precise timer,
//   served by the run loop's event processing) to the return.
// - BM_LaunchToWindows: the time from the process's start to the control
//   panel and the console first painted (measured once, as the program
//   starts: the same steps as the program's entry, before the splash's two
//   seconds).
#include <benchmark/benchmark.h>

#include "QtBenchMain.h"
#include "support/TestMachine.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "SpeedLoop.h"
#include "base/FilePaths.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/ConsoleForm.h"
#include "desktop/ui/ControlForm.h"
#include "desktop/ui/DesktopProgram.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace {

using namespace orvix;
using Clock = std::chrono::steady_clock;

// Seconds since the process started (from its start time in /proc).
double SecondsSinceProcessStart() {
  std::ifstream Stat("/proc/self/stat");
  std::string Line;
  std::getline(Stat, Line);
  std::istringstream Fields(Line.substr(Line.rfind(')') + 2));
  std::string F;
  for (int I = 3; I <= 22 && Fields >> F; ++I) {
  }
  const double Start = std::stod(F) / double(sysconf(_SC_CLK_TCK));
  std::ifstream Uptime("/proc/uptime");
  double Up = 0;
  Uptime >> Up;
  return Up - Start;
}

// Notes when both watched windows have been painted.
class TFirstPaint : public QObject {
 public:
  double At = -1;
  int Painted = 0;
  void Watch(QWidget* A, QWidget* B) {
    A->installEventFilter(this);
    B->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Paint) {
      O->removeEventFilter(this);
      if (++Painted == 2) At = SecondsSinceProcessStart();
    }
    return false;
  }
};

std::string Folder;
std::unique_ptr<ui::TDesktopProgram> Program;
double LaunchSeconds = -1;

ui::TConsoleForm& Console() { return static_cast<ui::TConsoleForm&>(*Program->Windows().Console); }

// The program's steps as its entry takes them, in a runtime folder of its own.
void StartProgram() {
  Folder = (std::filesystem::temp_directory_path() / ("orvix-bench-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(Folder + "/Bin");
  // A start-up script to find (a missing one would be reported in a dialog).
  std::filesystem::create_directories(Folder + "/Files/Scripts");
  std::ofstream(Folder + "/Files/Scripts/OrvDemo.EC7") << "* nothing to do\n";
  paths::SetProgramPath(Folder + "/Bin/Orvix");
  script::ResetScripting();  // the thread the program's scripts run on
  Program = std::make_unique<ui::TDesktopProgram>(nullptr, &Machine, &Views, &config::Settings,
                                                  script::OCLThread.get());
  TFirstPaint Watcher;
  Watcher.Watch(Program->Windows().Control.get(), Program->Windows().Console.get());
  Program->StartUp();
  LaunchSeconds = Watcher.At;
}

void StopProgram() {
  script::DestroyScriptThread();
  Program.reset();
  std::error_code EC;
  std::filesystem::remove_all(Folder, EC);
}

void PressStart() { Console().BIStart->Click(); }

void BM_RunWithConsoleShown(benchmark::State& State) {
  bench::PlaceSpeedLoop();
  int64_t Executed = 0;
  bool Shown = true;
  for (auto _ : State) {
    cpu::CPUReset(Machine);
    cpu::InstCount = 0;
    cpu::SetIC(0100, TCNONE);
    PressStart();
    Executed += cpu::InstCount;
    Shown = Shown && Console().isVisible() && cpu::TrueFact == 1000;
  }
  if (cpu::InstCount != bench::SpeedLoopInstructions || cpu::RegAC != bench::SpeedLoopSum || !Shown) {
    State.SkipWithError("the loop did not run as expected with the console shown");
    return;
  }
  State.counters["MIPS"] = benchmark::Counter(double(Executed) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunWithConsoleShown)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SecondStartStops(benchmark::State& State) {
  double Total = 0, Worst = 0, WorstFromDue = 0;
  int Runs = 0;
  for (auto _ : State) {
    cpu::CPUReset(Machine);
    core::Core[0100] = bench::Word(0020, 0100);  // TRA *
    cpu::SetIC(0100, TCNONE);
    const Clock::time_point Due = Clock::now() + std::chrono::milliseconds(200);
    Clock::time_point Pressed;
    QTimer::singleShot(200, Qt::PreciseTimer, [&] {
      Pressed = Clock::now();
      PressStart();  // the second press, while the machine runs
    });
    PressStart();
    const Clock::time_point Stopped = Clock::now();
    if (cpu::CPURunning || cpu::InstCtr != 0100) {
      State.SkipWithError("the machine did not stop");
      return;
    }
    const double Delay = std::chrono::duration<double, std::milli>(Stopped - Pressed).count();
    Total += Delay;
    Worst = std::max(Worst, Delay);
    WorstFromDue = std::max(WorstFromDue, std::chrono::duration<double, std::milli>(Stopped - Due).count());
    ++Runs;
  }
  State.counters["stop_ms_mean"] = Total / Runs;
  State.counters["stop_ms_max"] = Worst;
  State.counters["due_to_stop_ms_max"] = WorstFromDue;
}
BENCHMARK(BM_SecondStartStops)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LaunchToWindows(benchmark::State& State) {
  for (auto _ : State) {
  }
  if (LaunchSeconds < 0) {
    State.SkipWithError("the windows were not painted");
    return;
  }
  State.counters["launch_ms"] = LaunchSeconds * 1000;
}
BENCHMARK(BM_LaunchToWindows)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return orvix::bench::RunWithInterface(argc, argv, StartProgram, StopProgram); }
