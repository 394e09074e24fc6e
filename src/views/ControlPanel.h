// The control panel without its window: the window check boxes and what
// ticking one does, the Auto and Slow boxes, the true factor's up-down, the
// Stop Script button's visibility, the machine's part of start-up and the
// order of the shutdown. The control panel window draws this state and
// hands its clicks to these operations.
#pragma once
#include <cstdint>

#include "operator/FormRegistry.h"
#include "processor/ProcessorState.h"

namespace orvix {
struct TMachine;
}

namespace orvix::config {
struct TSettings;
}

namespace orvix::script {
class TOCLThread;
}

namespace orvix::console {
struct TConsolePanel;
}

namespace orvix::control {

// The true factor's range and the up-down's position at start.
constexpr int MinTrueFact = 1;
constexpr int MaxTrueFact = 9000;

// The up-down's step after it has reached position P.
constexpr int TrueFactIncrement(int P) {
  if (P > 5000) return 1000;
  if (P > 1000) return 500;
  if (P > 100) return 100;
  if (P > 10) return 10;
  return 1;
}

// The control panel as it starts.
struct TControlPanel {
  bool Initialized = false;  // the start-up sequence has run
  bool Busy = false;         // CBWindowClick is running
  // The window check boxes by window identifier (the control panel itself,
  // identifier 0, has none).
  bool FormCB[forms::FormCount] = {};
  bool AutoCB = true;         // "Auto", ticked at start
  bool SlowCB = false;        // "Slow"
  bool SlowEnabled = false;   // the Slow box can be used (only while AutoMode)
  bool StopScriptShown = false;
  int UDPosition = cpu::DefaultTF;                       // the up-down's position
  int UDIncrement = TrueFactIncrement(cpu::DefaultTF);   // its next step
};

// After a step of the up-down to P: the next step, TrueFact := P.
void UDTrueFactClick(TControlPanel& V, TMachine& M, int P);
// One click on the up-down's arrows: a step up or down within the range.
void UDTrueFactStep(TControlPanel& V, TMachine& M, bool Up);

// A window box set to Checked, by the operator or by the program: when its
// state changes, its action CBWindowClick runs.
void SetFormCB(TControlPanel& V, TMachine& M, forms::TFormRegistry& F, forms::TFormID FI, bool Checked);
// The action of window box FI: the window follows the box; the run modes
// and the trace and plot switches take the boxes' states.
void CBWindowClick(TControlPanel& V, TMachine& M, forms::TFormRegistry& F, forms::TFormID FI);
// The Auto or Slow box clicked: the run modes take the boxes' states at
// once, a running machine included (Slow can be used only while Auto).
void CBAutoClick(TControlPanel& V, TMachine& M, bool Ticked);
void CBSlowClick(TControlPanel& V, TMachine& M, bool Ticked);
// Each window box follows its window's visibility.
void UpdateWindowCBs(TControlPanel& V, TMachine& M, forms::TFormRegistry& F);
// Switches instruction tracing on: the Trace box ticked, TracDisp, the trace
// window shown.
void SetTraceOn(TControlPanel& V, TMachine& M, forms::TFormRegistry& F);

// Hide: the control panel goes, the console (whose panel is Console) comes
// with its Show Control key.
void PBHideClick(console::TConsolePanel& Console, forms::TFormRegistry& F);
// A script runs, or the last one ended.
void ScriptRunState(TControlPanel& V, bool Running);
// Stop Script: every running script of thread T ends.
void PBStopScriptClick(script::TOCLThread& T);

// Start-up, after the settings file, in both programs: "Power ON" traced,
// the machine's set-up, the true factor at 1000 with its step.
void StartUpMachine(TControlPanel& V, TMachine& M);
// Start-up's end: the start-up script the settings S name runs on thread T
// when one is enabled and found along the search folders of T's machine.
void RunStartUpScript(const config::TSettings& S, script::TOCLThread& T);

// Power Off pressed while a load or a run goes on: the machine is asked to
// stop (a load's channel loop is cut short) and true is returned. The
// shutdown waits until the run has returned, so that what it still writes
// reaches the tape images.
bool StopForPowerOff(TMachine& M);
// The questions asked before anything is shut down: "Save current trace
// data?" with Cancel. False when the operator cancels the power off.
bool PowerOffAgreed(TMachine& M);

// The shutdown up to closing the windows, in order: busy cursor, the
// editor's modified files, the settings, the tape images written back, the
// punched deck saved, the script thread T told to end; the settings keep the
// places of the windows of F. A failing step throws; with Anyway (the
// operator's answer to that failure) a failing step is passed over and the
// others are still done.
void BIPowerOffClick(config::TSettings& S, TMachine& M, forms::TFormRegistry& F, script::TOCLThread& T,
                     bool Anyway = false);

// Save State... and Restore State...: the whole machine to a file chosen in a
// file dialog and back. Not while the machine runs; a failure is shown on the
// error panel (a refused state leaves the machine as it was).
void SaveStateClick(TMachine& M);
void RestoreStateClick(TMachine& M);

}  // namespace orvix::control
