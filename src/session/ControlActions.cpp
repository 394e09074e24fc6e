/*
 * Carries out control messages on a machine and its window models. WMEMCMSG unpacks the message
 * and calls Act, whose switch picks the action by FUNCODE; the short helpers above it serve codes
 * that need more than one call or a check. Errors end in the error panel and not at the sender,
 * which gets back a string that is empty for codes without an answer. Pressed keys also add to the
 * machine's running totals in Mach.Pressed.
 */
#include "session/ControlActions.h"

#include <chrono>

#include "channels/Device.h"
#include "views/Views.h"
#include "channels/XChanDevs.h"
#include "operator/ConsoleActions.h"
#include "operator/ControlMessages.h"
#include "operator/ErrorPanel.h"
#include "operator/FormRegistry.h"
#include "base/Hooks.h"
#include "base/Host.h"
#include "operator/Settings.h"
#include "processor/FCoreView.h"
#include "processor/InstrTiming.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "scripting/OCLThread.h"
#include "scripting/ScriptDialogState.h"
#include "tracing/TraceLog.h"

namespace orvix::msg {

namespace {

void TraceSwitch(TMachine& Mach, forms::TFormRegistry& F, bool On) {
  Mach.Log.TracDisp = On;
  forms::ShowHideForm(F, forms::FITRACE, On);
}

void PlotSwitch(TMachine& Mach, forms::TFormRegistry& F, bool On) {
  forms::ShowHideForm(F, forms::FICOREPLOT, On);
  Mach.Storage.PlotDisp = On;
}

// Clearing also turns the plot on: its window is shown and PlotDisp set, even if it was off
// before.
void PlotClear(TMachine& Mach, forms::TFormRegistry& F) {
  Hooks().PlotClear();
  PlotSwitch(Mach, F, true);
}

// The file the operator chose, or empty when the dialog was cancelled.
std::string OpenUserFile(const std::string& S) {
  // The dialog starts from S. FN is discarded on cancel, so the proposed name never comes back as
  // a choice.
  std::string FN = S;
  return config::OpenFileDialog2("Open User File", FN) ? FN : std::string();
}

void ScriptState(bool Running) { Hooks().ScriptRunState(Running); }

// A console key pressed by a script, as if the operator had clicked it. The
// instructions the runs execute and their time are counted for the batch runner.
void Press(TMachine& Mach, int32_t Code, int32_t TapeUnit) {
  // P is a reference, so the reads after the switch see the counters as the run left them; Before
  // and CyclesBefore are copies.
  const cpu::TProcessorState& P = Mach.Proc;
  const int64_t Before = P.InstCount;
  const int64_t CyclesBefore = P.Cycles;
  const auto Start = std::chrono::steady_clock::now();
  switch (Code) {
    // Reset and Clear return at once and add nothing to the totals, not even their elapsed time.
    case CTRESET: console::BIResetClick(Mach); return;
    case CTCLEAR: console::BIClearClick(Mach); return;
    case CTLODCRD: console::BILoadClick(Mach, console::LoadCardTag); break;
    case CTLODTAP:
      if (TapeUnit)
        console::LoadTapeFrom(Mach, TapeUnit);  // PRESS LOADTAPE with a drive named
      else
        console::BILoadClick(Mach, console::LoadTapeTag);
      break;
    case CTSTART: console::BIStartClick(Mach); break;
    default:
      ShowErrorPanel(Mach.Control, "Messaging", "Unexpected \"Press\" code: " + std::to_string(Code));
      return;
  }
  TPressTotals& T = Mach.Pressed;
  // A counter that ends below its starting value was set back during the press, so its difference
  // is no measure and is left out. Elapsed time is added regardless.
  if (P.InstCount >= Before) T.Instructions += P.InstCount - Before;
  // Cycles become seconds by the model's cycle time in microseconds: at 2 microseconds, 500000
  // cycles add 1.0 second.
  if (P.Cycles >= CyclesBefore)
    T.MachineSeconds += double(P.Cycles - CyclesBefore) * cpu::CycleMicroseconds(P.CPUType) / 1e6;
  T.Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The tape drives window deletes a drive, then the tape viewer forgets it.
void DeleteDrive(TMachine& Mach, TViews& V, int32_t DA) {
  tapedrvs::DeleteDrive(Mach, DA);
  // The drive list takes the whole of DA, the viewer only its low 16 bits.
  tapeview::DriveRemoved(V.TapeView, Mach, DA & 0xFFFF);
}

// The script the dialog waits on goes on.
void ScriptResume(const script::TScriptDialogState& D) {
  // Thread is null once DetachScriptThread has run; a late resume then does nothing.
  if (D.Thread) D.Thread->Resume();
}

// The actions of the codes, with the answer of those that give one; false
// for a code that has none.
bool Act(TMachine& Mach, TViews& V, const TEmcMsg& M, const std::string& S, std::string& Answer) {
  tapeview::TTapeView& Viewer = V.TapeView;
  // On is true for any nonzero PARM1. Some cases below test more narrowly: with PARM1 = 256, On is
  // true, but CCTAPVMOD looks at the low byte and gets false, and CCDISPSHOW shows only for
  // exactly 1.
  const bool On = M.PARM1 != 0;
  switch (M.FUNCODE) {
    case CCENDCONFIG: Hooks().DisplayDrives(); break;
    case CCGENCHNS: chan::SetupChnDev(Mach, static_cast<uint8_t>(M.PARM1 & 0xFF)); break;
    case CCTRACE: TraceSwitch(Mach, V.Forms, On); break;
    case CCSAVTRACE: trace::SaveTrace(Mach.Folders, Mach.Log, S); break;
    case CCSETSENSW: console::SetSenseSwitch(Mach, M.PARM1 & 0xFF, M.PARM2 != 0); break;
    case CCSETLOG: Mach.InstCountLogging = On; break;
    case CCSETCPUTYPE:
      // The type must be stored first, since CPUSetOptions is handed nothing but the machine.
      Mach.Proc.CPUType = M.PARM1;
      cpu::CPUSetOptions(Mach);
      break;
    case CCPRESS: Press(Mach, M.PARM1, M.PARM2); break;
    case CCENTERKEYS: Mach.Proc.KeysReg = static_cast<int64_t>(M.PARM1); break;
    // The size is cut to 16 bits, so values up to 65535 arrive unchanged.
    case CCSETCORSIZ: core::CoreInit(Mach, static_cast<uint16_t>(M.PARM1)); break;
    case CCPLOTCLEAR: PlotClear(Mach, V.Forms); break;
    case CCPLOTONOFF: PlotSwitch(Mach, V.Forms, On); break;
    case CCTAPEDEF: tapedrvs::DefineDrive(Mach, M.PARM1); break;
    case CCTAPEDEL: DeleteDrive(Mach, V, M.PARM1); break;
    case CCTAPVADR:
      tapeview::SelectDriveByAdr(Viewer, Mach, V.Forms, M.PARM1);
      forms::ShowForm(V.Forms, forms::FITAPEVIEW);
      break;
    case CCTAPVMOD: tapeview::SetDispMode(Viewer, Mach, (M.PARM1 & 0xFF) != 0); break;
    case CCTAPVLIN: tapeview::SetLineNumb(Viewer, Mach, M.PARM1); break;
    case CCTAPBFAC: tapeview::SetDeblock(Viewer, Mach, M.PARM1); break;
    case CCTAPVSAV: tapeview::SaveToFile(Viewer, Mach.Folders, S); break;
    case CCSCRIPTSTATE: ScriptState(On); break;
    case CCSCRIPTRESUME: ScriptResume(V.ScriptDialog); break;
    case CCDISPSHOW: V.ScriptDialog.ShowHide(M.PARM1 == 1); break;
    case CCDISPCLEAR: V.ScriptDialog.ClearDispItems(); break;
    case CCDISPADDITEM: V.ScriptDialog.AddDialogItem(S, static_cast<uint8_t>(M.PARM1 & 0xFF)); break;
    case CCOPENDIALOG: Answer = OpenUserFile(S); break;
    case CCUPDATECBS: Hooks().UpdateWindowCBs(); break;
    default: return false;
  }
  return true;
}

}  // namespace

std::string WMEMCMSG(TMachine& Mach, TViews& V, const TEmcMsg& Msg) {
  // A message without a string acts as one with an empty string.
  const std::string S = Msg.STRPARM ? *Msg.STRPARM : std::string();
  std::string Answer;
  try {
    if (!Act(Mach, V, Msg, S, Answer))
      ShowErrorPanel(Mach.Control, "Messaging", "Unexpected Control Message. Code=" + std::to_string(Msg.FUNCODE));
    // Pending window messages are handled after the action, inside the try, so an exception from
    // them is reported too. An action that throws skips this step.
    Host().ProcessMessages();
  } catch (const std::exception& E) {
    ShowErrorPanel(Mach.Control, "Control Execution", E.what());
  }
  // An answer already set survives a later exception and is still returned.
  return Answer;
}

}  // namespace orvix::msg
