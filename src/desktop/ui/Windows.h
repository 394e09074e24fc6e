// The windows of the desktop program, created once at start in a fixed order
// and destroyed at program end.
#pragma once
#include <memory>

#include "desktop/ui/FormBase.h"

class QWidget;

namespace orvix {
struct TMachine;
struct TViews;
}

namespace orvix::config {
struct TSettings;
}

namespace orvix::script {
class TOCLThread;
}

namespace orvix::ui {

struct TWindows {
  // Creation order: control panel, console, card reader, splash/about panel,
  // tape drives, tape viewer, script editor, trace window, printer, card
  // punch, error panel, core view, core plot, configuration, script dialog,
  // process stops.
  std::unique_ptr<TForm> Control;
  std::unique_ptr<TForm> Console;
  std::unique_ptr<TForm> Reader;
  std::unique_ptr<QWidget> Splash;  // not registered
  std::unique_ptr<TForm> TapeDrives;
  std::unique_ptr<TForm> TapeView;
  std::unique_ptr<TForm> Editor;
  std::unique_ptr<TForm> Trace;
  std::unique_ptr<TForm> Printer;
  std::unique_ptr<TForm> Punch;
  std::unique_ptr<QWidget> ErrorPanel;  // not registered
  std::unique_ptr<TForm> CoreView;
  std::unique_ptr<TForm> CorePlot;
  std::unique_ptr<TForm> Config;
  std::unique_ptr<TForm> Script;
  std::unique_ptr<TForm> Stops;

  // Destroys the windows in the reverse of their creation order.
  ~TWindows();
};

// The windows of machine M, each drawing its view of V; the control panel,
// the configuration and the trace windows also show the settings S; scripts
// run on T.
std::unique_ptr<TWindows> CreateWindows(TMachine& M, TViews& V, config::TSettings& S, script::TOCLThread& T);

// The start-up sequence after the windows exist: the control panel's
// Initialize (settings, splash, the machine's set-up, each window's
// initialisation, the start-up script).
void StartUp(TWindows& W);

}  // namespace orvix::ui
