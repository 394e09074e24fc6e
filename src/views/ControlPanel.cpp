#include "views/ControlPanel.h"

#include <exception>
#include <functional>

#include "channels/DevPUN.h"
#include "channels/PrintOut.h"
#include "channels/XChanDevs.h"
#include "operator/ConsoleActions.h"
#include "views/ConsolePanel.h"
#include "operator/ErrorPanel.h"
#include "base/FilePaths.h"
#include "base/Hooks.h"
#include "base/Host.h"
#include "operator/MachinePower.h"
#include "operator/PowerOff.h"
#include "operator/Settings.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "scripting/OCLThread.h"
#include "state/MachineState.h"
#include "tracing/TraceLog.h"

namespace orvix::control {

using namespace orvix::forms;

void ResetControlPanel() {
  Initialized = false;
  Busy = false;
  for (bool& B : FormCB) B = false;
  AutoCB = true;
  SlowCB = false;
  SlowEnabled = false;
  StopScriptShown = false;
  UDPosition = cpu::DefaultTF;
  UDIncrement = TrueFactIncrement(UDPosition);
}

int TrueFactIncrement(int P) {
  if (P > 5000) return 1000;
  if (P > 1000) return 500;
  if (P > 100) return 100;
  if (P > 10) return 10;
  return 1;
}

void UDTrueFactClick(int P) {
  UDPosition = P;
  UDIncrement = TrueFactIncrement(P);
  cpu::TrueFact = static_cast<uint16_t>(P);
}

void UDTrueFactStep(bool Up) {
  int P = UDPosition + (Up ? UDIncrement : -UDIncrement);
  if (P > MaxTrueFact) P = MaxTrueFact;
  if (P < MinTrueFact) P = MinTrueFact;
  UDTrueFactClick(P);
}

void SetFormCB(TFormID FI, bool Checked) {
  if (FI == FICONTROL || FI >= FormCount || FormCB[FI] == Checked) return;
  FormCB[FI] = Checked;
  CBWindowClick(FI);
}

namespace {
void TakeRunModes() {
  cpu::AutoMode = AutoCB;
  cpu::SlowMode = SlowCB;
  SlowEnabled = cpu::AutoMode;
}
}  // namespace

void CBAutoClick(bool Ticked) {
  AutoCB = Ticked;
  TakeRunModes();
}

void CBSlowClick(bool Ticked) {
  SlowCB = Ticked;
  TakeRunModes();
}

void CBWindowClick(TFormID FI) {
  if (Busy) return;
  Busy = true;
  struct TDone {
    ~TDone() { Busy = false; }
  } Done;
  ShowHideForm(FI, FormCB[FI]);
  TakeRunModes();
  trace::TracDisp = FormCB[FITRACE];
  core::PlotDisp = FormCB[FICOREPLOT];
  ShowHideForm(FITRACE, trace::TracDisp);
  ShowHideForm(FICOREPLOT, core::PlotDisp);
  ShowHideForm(FICOREVIEW, FormCB[FICOREVIEW]);
  ShowHideForm(FISTOPS, FormCB[FISTOPS]);
}

void UpdateWindowCBs() {
  for (int I = 1; I < FormCount; ++I) SetFormCB(TFormID(I), FormVisible(TFormID(I)));
}

void SetTraceOn() {
  // Every fetch at a tracing stop address comes here: once on, nothing to do.
  if (FormCB[FITRACE] && trace::TracDisp && FormVisible(FITRACE)) return;
  SetFormCB(FITRACE, true);
  trace::TracDisp = true;
  ShowForm(FITRACE);
}

void PBHideClick() {
  HideForm(FICONTROL);
  ShowForm(FICONSOLE);
  console::ShowControlShown = true;
  Hooks().ConsoleChanged();
}

void ScriptRunState(bool Running) { StopScriptShown = Running; }

void PBStopScriptClick() {
  if (script::OCLThread) script::OCLThread->TerminateAllScripts();
}

void StartUpMachine() {
  if (trace::Recorded(Machine, trace::TIGEN)) trace::Trace(Machine, trace::TIGEN, "Power ON");
  PowerOnMachine(Machine);
  UDTrueFactClick(cpu::DefaultTF);
}

void RunStartUpScript() {
  const std::string Script = config::GetStartScript();
  if (Script.empty()) return;
  try {
    script::ResetAndRunScript(Script, script::NullPList);
  } catch (const std::exception& E) {
    ShowErrorPanel("Script", E.what());
  }
}

bool StopForPowerOff() {
  if (console::RunDepth == 0) return false;
  if (cpu::CPURunning)
    cpu::StopPend = true;
  else
    chan::ChannelStop = true;
  return true;
}

bool PowerOffAgreed() { return trace::AskToSaveTrace() != TMsgResult::Cancel; }

namespace {
void PowerOffStep(bool Anyway, const std::function<void()>& Step) {
  try {
    Step();
  } catch (const std::exception&) {
    if (!Anyway) throw;
  }
}
}  // namespace

void BIPowerOffClick(bool Anyway) {
  Host().SetBusyCursor(true);
  PowerOffStep(Anyway, [] { Hooks().SaveModifiedFiles(); });
  PowerOffStep(Anyway, [] { config::SaveConfigData(); });
  PowerOffStep(Anyway, [] { itab::SaveCountLog(Machine); });
  PowerOffStep(Anyway, [Anyway] { DetachTapeDrives(Anyway); });
  PowerOffStep(Anyway, [] { chan::SavePunchedDeck(Machine); });
  PowerOffStep(Anyway, [] { print::SavePrintOut(Machine); });
  if (script::OCLThread) script::OCLThread->Terminate();
}

namespace {
// The state file the operator chooses; false when the dialog is cancelled.
bool AskStateFile(bool Save, std::string& FN) {
  TFileDialogRequest R;
  R.Title = Save ? "Save Machine State" : "Restore Machine State";
  R.Folder = paths::OutputPath.empty() ? "" : paths::ResolveFolder(paths::OutputPath);
  R.Filters = "Machine states (*.STATE);;All files (*)";
  R.Save = Save;
  R.DefaultExt = ".STATE";
  if (!Host().FileDialog(R)) return false;
  FN = R.FileName;
  return !FN.empty();
}

void StateAction(bool Save) {
  const char* Title = Save ? "Save State" : "Restore State";
  if (console::RunDepth > 0) {
    Host().MessageBox("Stop the machine first.", Title, TMsgButtons::OK, TMsgIcon::Information);
    return;
  }
  std::string FN;
  if (!AskStateFile(Save, FN)) return;
  try {
    if (Save)
      state::SaveMachineState(Machine, FN);
    else
      state::RestoreMachineState(Machine, FN);
  } catch (const std::exception& E) {
    ShowErrorPanel(Title, E.what());
  }
}
}  // namespace

void SaveStateClick() { StateAction(true); }

void RestoreStateClick() { StateAction(false); }

}  // namespace orvix::control
