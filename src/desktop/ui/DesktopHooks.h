// The hooks of the desktop program: each notification of the core goes to the
// window that answers it. A window that answers notifications derives from
// THooks, overrides what it handles and puts itself in its slot here when it
// is created.
#pragma once
#include "base/Hooks.h"

namespace orvix::ui {

class TDesktopHooks : public THooks {
 public:
  THooks* Control = nullptr;       // control panel
  THooks* Console = nullptr;       // operator console
  THooks* TapeDrives = nullptr;    // tape drives window
  THooks* TapeView = nullptr;      // tape viewer
  THooks* Trace = nullptr;         // trace window
  THooks* CoreView = nullptr;      // core view
  THooks* CorePlot = nullptr;      // core plot
  THooks* ScriptDialog = nullptr;  // script dialog
  THooks* Editor = nullptr;        // script editor
  THooks* Reader = nullptr;        // card reader window
  THooks* Printer = nullptr;       // printer window
  THooks* Punch = nullptr;         // card punch window

  void UpdateDisplays() override;
  void SetTraceOn() override;
  void FinishTapeDisplays() override;
  void CoreUpdate(int32_t AD) override;
  void PlotFetch(int32_t AD) override;
  void PlotRead(int32_t AD) override;
  void PlotWrite(int32_t AD) override;
  void PlotClear() override;
  void TraceDisplay() override;
  void ShowLastTrace() override;
  void SenseSwitchTested(int SW) override;
  void DisplayDrives() override;
  void ConsoleChanged() override;
  void SenseSwitchFlash(int SW, bool Red) override;
  void UpdateWindowCBs() override;
  void ScriptRunState(bool Running) override;
  void ScriptDialogChanged() override;
  void TapeViewChanged() override;
  void LoadEditorConfig(TIniFile& Ini) override;
  void SaveEditorConfig(TIniFile& Ini) override;
  void DeviceCreated(chan::TDevice& D) override;
  void ReaderChanged() override;
  void PrinterChanged() override;
  void PunchChanged() override;
  void TapeUnitChanged(const tapedrvs::TTapeUnitPanel& P) override;
  void SaveModifiedFiles() override;
  void CoreRefresh() override;
};

// The desktop program's hooks object (installed by the program's entry).
TDesktopHooks& DesktopHooks();

}  // namespace orvix::ui
