// The main of the benchmarks that need the interface: a QApplication on Qt's
// offscreen platform unless another is chosen, with what is to be done
// before the first benchmark and after the last.
#pragma once
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

namespace orvix::bench {

inline int RunWithInterface(int argc, char** argv, const std::function<void()>& Before = {},
                            const std::function<void()>& After = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  App.setQuitOnLastWindowClosed(false);
  if (Before) Before();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (After) After();
  return 0;
}

}  // namespace orvix::bench
