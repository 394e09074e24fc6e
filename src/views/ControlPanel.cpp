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

void UDTrueFactClick(TMachine& M, int P) {
  UDPosition = P;
  UDIncrement = TrueFactIncrement(P);
  M.Proc.TrueFact = static_cast<uint16_t>(P);
}

void UDTrueFactStep(TMachine& M, bool Up) {
  int P = UDPosition + (Up ? UDIncrement : -UDIncrement);
  if (P > MaxTrueFact) P = MaxTrueFact;
  if (P < MinTrueFact) P = MinTrueFact;
  UDTrueFactClick(M, P);
}

void SetFormCB(TMachine& M, TFormID FI, bool Checked) {
  if (FI == FICONTROL || FI >= FormCount || FormCB[FI] == Checked) return;
  FormCB[FI] = Checked;
  CBWindowClick(M, FI);
}

namespace {
void TakeRunModes(TMachine& M) {
  M.Proc.AutoMode = AutoCB;
  M.Proc.SlowMode = SlowCB;
  SlowEnabled = M.Proc.AutoMode;
}
}  // namespace

void CBAutoClick(TMachine& M, bool Ticked) {
  AutoCB = Ticked;
  TakeRunModes(M);
}

void CBSlowClick(TMachine& M, bool Ticked) {
  SlowCB = Ticked;
  TakeRunModes(M);
}

void CBWindowClick(TMachine& M, TFormID FI) {
  if (Busy) return;
  Busy = true;
  struct TDone {
    ~TDone() { Busy = false; }
  } Done;
  ShowHideForm(FI, FormCB[FI]);
  TakeRunModes(M);
  M.Log.TracDisp = FormCB[FITRACE];
  M.Storage.PlotDisp = FormCB[FICOREPLOT];
  ShowHideForm(FITRACE, M.Log.TracDisp);
  ShowHideForm(FICOREPLOT, M.Storage.PlotDisp);
  ShowHideForm(FICOREVIEW, FormCB[FICOREVIEW]);
  ShowHideForm(FISTOPS, FormCB[FISTOPS]);
}

void UpdateWindowCBs(TMachine& M) {
  for (int I = 1; I < FormCount; ++I) SetFormCB(M, TFormID(I), FormVisible(TFormID(I)));
}

void SetTraceOn(TMachine& M) {
  // Every fetch at a tracing stop address comes here: once on, nothing to do.
  if (FormCB[FITRACE] && M.Log.TracDisp && FormVisible(FITRACE)) return;
  SetFormCB(M, FITRACE, true);
  M.Log.TracDisp = true;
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

void StartUpMachine(TMachine& M) {
  if (trace::Recorded(M, trace::TIGEN)) trace::Trace(M, trace::TIGEN, "Power ON");
  PowerOnMachine(M);
  UDTrueFactClick(M, cpu::DefaultTF);
}

void RunStartUpScript() {
  const std::string Script = config::GetStartScript();
  if (Script.empty()) return;
  try {
    script::ResetAndRunScript(Script, script::TParmList{});
  } catch (const std::exception& E) {
    ShowErrorPanel("Script", E.what());
  }
}

bool StopForPowerOff(TMachine& M) {
  if (M.Console.RunDepth == 0) return false;
  if (M.Proc.CPURunning)
    M.Proc.StopPend = true;
  else
    M.Registry.ChannelStop = true;
  return true;
}

bool PowerOffAgreed(TMachine& M) { return trace::AskToSaveTrace(M.Log) != TMsgResult::Cancel; }

namespace {
void PowerOffStep(bool Anyway, const std::function<void()>& Step) {
  try {
    Step();
  } catch (const std::exception&) {
    if (!Anyway) throw;
  }
}
}  // namespace

void BIPowerOffClick(TMachine& M, bool Anyway) {
  Host().SetBusyCursor(true);
  PowerOffStep(Anyway, [] { Hooks().SaveModifiedFiles(); });
  PowerOffStep(Anyway, [&M] { config::SaveConfigData(M); });
  PowerOffStep(Anyway, [&M] { itab::SaveCountLog(M); });
  PowerOffStep(Anyway, [&M, Anyway] { DetachTapeDrives(M, Anyway); });
  PowerOffStep(Anyway, [&M] { chan::SavePunchedDeck(M); });
  PowerOffStep(Anyway, [&M] { print::SavePrintOut(M); });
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

void StateAction(TMachine& M, bool Save) {
  const char* Title = Save ? "Save State" : "Restore State";
  if (M.Console.RunDepth > 0) {
    Host().MessageBox("Stop the machine first.", Title, TMsgButtons::OK, TMsgIcon::Information);
    return;
  }
  std::string FN;
  if (!AskStateFile(Save, FN)) return;
  try {
    if (Save)
      state::SaveMachineState(M, FN);
    else
      state::RestoreMachineState(M, FN);
  } catch (const std::exception& E) {
    ShowErrorPanel(Title, E.what());
  }
}
}  // namespace

void SaveStateClick(TMachine& M) { StateAction(M, true); }

void RestoreStateClick(TMachine& M) { StateAction(M, false); }

}  // namespace orvix::control
