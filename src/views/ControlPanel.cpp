/*
 * Carries out the control panel's clicks on the state in TControlPanel and copies the outcome into
 * the machine. Window boxes go through SetFormCB, which stores a changed box and lets
 * CBWindowClick bring windows, run modes and display switches into line with the boxes. Shutdown
 * takes three calls in order: StopForPowerOff until nothing runs, PowerOffAgreed for the question,
 * then BIPowerOffClick for the saving.
 */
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

// P is stored unchecked, so the caller keeps it in range. The increment comes from the position
// just reached: at 1000 the next step is 100, at 1100 it is 500.
void UDTrueFactClick(TControlPanel& V, TMachine& M, int P) {
  V.UDPosition = P;
  V.UDIncrement = TrueFactIncrement(P);
  M.Proc.TrueFact = static_cast<uint16_t>(P);
}

void UDTrueFactStep(TControlPanel& V, TMachine& M, bool Up) {
  int P = V.UDPosition + (Up ? V.UDIncrement : -V.UDIncrement);
  // A step can overshoot the range: 8500 plus 1000 gives 9500, which becomes 9000.
  if (P > MaxTrueFact) P = MaxTrueFact;
  if (P < MinTrueFact) P = MinTrueFact;
  UDTrueFactClick(V, M, P);
}

void SetFormCB(TControlPanel& V, TMachine& M, TFormRegistry& F, TFormID FI, bool Checked) {
  // The control panel has no box, and an identifier from FormCount on would index past the array.
  // A box already in the wanted state runs no action.
  if (FI == FICONTROL || FI >= FormCount || V.FormCB[FI] == Checked) return;
  // Stored before the call, because CBWindowClick reads the box and not an argument.
  V.FormCB[FI] = Checked;
  CBWindowClick(V, M, F, FI);
}

namespace {
void TakeRunModes(TControlPanel& V, TMachine& M) {
  M.Proc.AutoMode = V.AutoCB;
  M.Proc.SlowMode = V.SlowCB;
  // Unticking Auto only disables the Slow box; its tick, and SlowMode with it, stay as they are.
  V.SlowEnabled = M.Proc.AutoMode;
}
}  // namespace

void CBAutoClick(TControlPanel& V, TMachine& M, bool Ticked) {
  V.AutoCB = Ticked;
  TakeRunModes(V, M);
}

void CBSlowClick(TControlPanel& V, TMachine& M, bool Ticked) {
  V.SlowCB = Ticked;
  TakeRunModes(V, M);
}

void CBWindowClick(TControlPanel& V, TMachine& M, TFormRegistry& F, TFormID FI) {
  // A call made while another is still running ends here, though the box that SetFormCB stored
  // keeps its new state.
  if (V.Busy) return;
  V.Busy = true;
  // The destructor clears Busy on every way out. Without it an exception from a window call would
  // leave all later box clicks ignored.
  struct TDone {
    bool& Busy;
    ~TDone() { Busy = false; }
  } Done{V.Busy};
  ShowHideForm(F, FI, V.FormCB[FI]);
  TakeRunModes(V, M);
  // Whichever box was clicked, the trace, plot, core view and stops windows are set again from
  // their own boxes.
  M.Log.TracDisp = V.FormCB[FITRACE];
  M.Storage.PlotDisp = V.FormCB[FICOREPLOT];
  ShowHideForm(F, FITRACE, M.Log.TracDisp);
  ShowHideForm(F, FICOREPLOT, M.Storage.PlotDisp);
  ShowHideForm(F, FICOREVIEW, V.FormCB[FICOREVIEW]);
  ShowHideForm(F, FISTOPS, V.FormCB[FISTOPS]);
}

void UpdateWindowCBs(TControlPanel& V, TMachine& M, TFormRegistry& F) {
  // Starts at 1 because identifier 0 is the control panel. Only a box that differs from its window
  // runs CBWindowClick.
  for (int I = 1; I < FormCount; ++I) SetFormCB(V, M, F, TFormID(I), FormVisible(F, TFormID(I)));
}

void SetTraceOn(TControlPanel& V, TMachine& M, TFormRegistry& F) {
  // Every fetch at a tracing stop address comes here: once on, nothing to do.
  if (V.FormCB[FITRACE] && M.Log.TracDisp && FormVisible(F, FITRACE)) return;
  // This does nothing if the box is already ticked, and its action is skipped while Busy is set,
  // so the switch and the window are also set directly below.
  SetFormCB(V, M, F, FITRACE, true);
  M.Log.TracDisp = true;
  ShowForm(F, FITRACE);
}

void PBHideClick(console::TConsolePanel& Console, TFormRegistry& F) {
  HideForm(F, FICONTROL);
  ShowForm(F, FICONSOLE);
  Console.ShowControlShown = true;
  // Called last, so that whoever listens finds the key already marked as shown.
  Hooks().ConsoleChanged();
}

void ScriptRunState(TControlPanel& V, bool Running) { V.StopScriptShown = Running; }

void PBStopScriptClick(script::TOCLThread& T) { T.TerminateAllScripts(); }

void StartUpMachine(TControlPanel& V, TMachine& M) {
  if (trace::Recorded(M, trace::TIGEN)) trace::Trace(M, trace::TIGEN, "Power ON");
  PowerOnMachine(M);
  // Set after PowerOnMachine, so that the machine and the up-down start from the same value
  // whatever that call leaves in TrueFact.
  UDTrueFactClick(V, M, cpu::DefaultTF);
}

void RunStartUpScript(const config::TSettings& S, script::TOCLThread& T) {
  const std::string Script = config::GetStartScript(S, T.DrivenMachine().Folders);
  if (Script.empty()) return;
  try {
    script::ResetAndRunScript(T, Script, script::TParmList{});
  } catch (const std::exception& E) {
    // A script that fails to start is reported, and start-up goes on.
    ShowErrorPanel(T.DrivenMachine().Control, "Script", E.what());
  }
}

bool StopForPowerOff(TMachine& M) {
  // False means that nothing runs and the shutdown can go on at once.
  if (M.Console.RunDepth == 0) return false;
  // With the CPU not running, a depth above 0 is a load, which ends through the channel flag.
  // Either way only a request is set; the run is still active on return.
  if (M.Proc.CPURunning)
    M.Proc.StopPend = true;
  else
    M.Registry.ChannelStop = true;
  return true;
}

bool PowerOffAgreed(TMachine& M) { return trace::AskToSaveTrace(M.Folders, M.Log) != TMsgResult::Cancel; }

namespace {
void PowerOffStep(bool Anyway, const std::function<void()>& Step) {
  try {
    Step();
  } catch (const std::exception&) {
    // Rethrowing ends the shutdown at this step, so the later ones are not done.
    if (!Anyway) throw;
  }
}
}  // namespace

// After a failure the caller may call again with Anyway; the sequence then starts over from the
// first step. The script thread is told to end last, so a step that throws leaves it running.
void BIPowerOffClick(config::TSettings& S, TMachine& M, TFormRegistry& F, script::TOCLThread& T, bool Anyway) {
  Host().SetBusyCursor(true);
  PowerOffStep(Anyway, [] { Hooks().SaveModifiedFiles(); });
  PowerOffStep(Anyway, [&S, &M, &F] { config::SaveConfigData(S, M, F); });
  PowerOffStep(Anyway, [&M] { itab::SaveCountLog(M); });
  PowerOffStep(Anyway, [&M, Anyway] { DetachTapeDrives(M, Anyway); });
  PowerOffStep(Anyway, [&M] { chan::SavePunchedDeck(M); });
  PowerOffStep(Anyway, [&M] { print::SavePrintOut(M); });
  T.Terminate();
}

namespace {
// The state file the operator chooses, starting in the output folder of F;
// false when the dialog is cancelled.
bool AskStateFile(const paths::TFolders& F, bool Save, std::string& FN) {
  TFileDialogRequest R;
  R.Title = Save ? "Save Machine State" : "Restore Machine State";
  R.Folder = F.Output.empty() ? "" : paths::ResolveFolder(F.Output);
  R.Filters = "Machine states (*.STATE);;All files (*)";
  R.Save = Save;
  R.DefaultExt = ".STATE";
  if (!Host().FileDialog(R)) return false;
  FN = R.FileName;
  // A dialog accepted without a name counts as cancelled.
  return !FN.empty();
}

void StateAction(TMachine& M, bool Save) {
  const char* Title = Save ? "Save State" : "Restore State";
  // Checked before the dialog opens; the depth covers a load as well as a CPU run.
  if (M.Console.RunDepth > 0) {
    Host().MessageBox("Stop the machine first.", Title, TMsgButtons::OK, TMsgIcon::Information);
    return;
  }
  std::string FN;
  if (!AskStateFile(M.Folders, Save, FN)) return;
  try {
    if (Save)
      state::SaveMachineState(M, FN);
    else
      state::RestoreMachineState(M, FN);
  } catch (const std::exception& E) {
    ShowErrorPanel(M.Control, Title, E.what());
  }
}
}  // namespace

void SaveStateClick(TMachine& M) { StateAction(M, true); }

void RestoreStateClick(TMachine& M) { StateAction(M, false); }

}  // namespace orvix::control
