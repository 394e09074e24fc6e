// Notifications from the machine to the operator interface. The desktop
// program installs its windows' implementations; without them every call is a
// no-op, which is what the batch runner and the tests of the core use.
#pragma once
#include <cstdint>
#include <string>

namespace orvix {

class TIniFile;
namespace chan {
class TDevice;
}
namespace tapedrvs {
class TTapeUnitPanel;
}

class THooks {
 public:
  virtual ~THooks() = default;
  // Console: refresh every panel display from the processor state.
  virtual void UpdateDisplays() {}
  // Control panel: switch instruction tracing on.
  virtual void SetTraceOn() {}
  // Tape drive windows: bring the tape displays up to date after a run.
  virtual void FinishTapeDisplays() {}
  // Core view: a word changed (32768 = all of core).
  virtual void CoreUpdate(int32_t /*AD*/) {}
  // Core plot: accesses while the plot display is on, and clearing.
  virtual void PlotFetch(int32_t /*AD*/) {}
  virtual void PlotRead(int32_t /*AD*/) {}
  virtual void PlotWrite(int32_t /*AD*/) {}
  virtual void PlotClear() {}
  // Trace window: rebuild the display list; scroll to the last line.
  virtual void TraceDisplay() {}
  virtual void ShowLastTrace() {}
  // Console: a program tested a sense switch.
  virtual void SenseSwitchTested(int /*SW*/) {}
  // Tape drives window: redisplay the drives (a drive's first use, the end
  // of a script's configuration commands, a drive added or deleted); the
  // window rebuilds its panels with tapedrvs::DisplayDrives.
  virtual void DisplayDrives() {}
  // Console: its status text, lamps or keys changed.
  virtual void ConsoleChanged() {}
  // Console: sense switch lamp SW turns red (Red) or back to its own colours.
  virtual void SenseSwitchFlash(int /*SW*/, bool /*Red*/) {}
  // Control panel: set each window check box to its window's visibility.
  virtual void UpdateWindowCBs() {}
  // Control panel and script editor: a script runs (true) or the last one ended.
  virtual void ScriptRunState(bool /*Running*/) {}
  // Script dialog: its items, buttons, colours or visibility changed.
  virtual void ScriptDialogChanged() {}
  // Tape viewer: its drive, listing or display settings changed.
  virtual void TapeViewChanged() {}
  // Script editor: its own part of the settings file.
  virtual void LoadEditorConfig(TIniFile& /*Ini*/) {}
  virtual void SaveEditorConfig(TIniFile& /*Ini*/) {}
  // Card reader, punch and printer windows: a unit was created (a reader,
  // punch or printer created after the window's start-up takes the window's
  // notifications).
  virtual void DeviceCreated(chan::TDevice& /*D*/) {}
  // Card reader window: the deck list or the caption changed.
  virtual void ReaderChanged() {}
  // Printer window: the page, the line shown or the caption changed.
  virtual void PrinterChanged() {}
  // Card punch window: the cards listed or the caption changed.
  virtual void PunchChanged() {}
  // Tape drives window: a unit panel's lamps or texts changed.
  virtual void TapeUnitChanged(const tapedrvs::TTapeUnitPanel& /*P*/) {}
  // Script editor: save, or offer to save, its modified files (Power Off).
  virtual void SaveModifiedFiles() {}
  // Core view: redraw when a shown word changed (the console's every 40th
  // display update).
  virtual void CoreRefresh() {}
};

// The hooks in force (never null).
THooks& Hooks();
// Installs a hooks object (null restores the no-op hooks); returns the previous one.
THooks* SetHooks(THooks* H);

}  // namespace orvix
