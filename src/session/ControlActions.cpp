#include "session/ControlActions.h"

#include <chrono>

#include "channels/Device.h"
#include "views/TapeDrives.h"
#include "views/TapeViewState.h"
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

void TraceSwitch(bool On) {
  trace::TracDisp = On;
  forms::ShowHideForm(forms::FITRACE, On);
}

void PlotSwitch(bool On) {
  forms::ShowHideForm(forms::FICOREPLOT, On);
  core::PlotDisp = On;
}

void PlotClear() {
  Hooks().PlotClear();
  PlotSwitch(true);
}

void OpenUserFile(const std::string& S) {
  std::string FN = S;
  if (config::OpenFileDialog2("Open User File", FN)) EmcMsgResult = FN;
}

void ScriptState(bool Running) { Hooks().ScriptRunState(Running); }

// A console key pressed by a script, as if the operator had clicked it. The
// instructions the runs execute and their time are counted for the batch runner.
void Press(int32_t Code, int32_t TapeUnit) {
  const int64_t Before = cpu::InstCount;
  const int64_t CyclesBefore = cpu::Cycles;
  const auto Start = std::chrono::steady_clock::now();
  switch (Code) {
    case CTRESET: console::BIResetClick(Machine); return;
    case CTCLEAR: console::BIClearClick(Machine); return;
    case CTLODCRD: console::BILoadClick(Machine, console::LoadCardTag); break;
    case CTLODTAP:
      if (TapeUnit)
        console::LoadTapeFrom(Machine, TapeUnit);  // PRESS LOADTAPE with a drive named
      else
        console::BILoadClick(Machine, console::LoadTapeTag);
      break;
    case CTSTART: console::BIStartClick(Machine); break;
    default:
      ShowErrorPanel("Messaging", "Unexpected \"Press\" code: " + std::to_string(Code));
      return;
  }
  if (cpu::InstCount >= Before) PressedInstructions += cpu::InstCount - Before;
  if (cpu::Cycles >= CyclesBefore)
    PressedMachineSeconds += double(cpu::Cycles - CyclesBefore) * cpu::CycleMicroseconds(cpu::CPUType) / 1e6;
  PressedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The tape drives window deletes a drive, then the tape viewer forgets it.
void DeleteDrive(int32_t DA) {
  tapedrvs::DeleteDrive(DA);
  tapeview::DriveRemoved(DA & 0xFFFF);
}

void ScriptResume() {
  if (script::OCLThread) script::OCLThread->Resume();
}

// The actions of the codes; false for a code that has none.
bool Act(const TEmcMsg& M, const std::string& S) {
  const bool On = M.PARM1 != 0;
  switch (M.FUNCODE) {
    case CCENDCONFIG: Hooks().DisplayDrives(); break;
    case CCGENCHNS: chan::SetupChnDev(static_cast<uint8_t>(M.PARM1 & 0xFF)); break;
    case CCTRACE: TraceSwitch(On); break;
    case CCSAVTRACE: trace::SaveTrace(Machine.Log, S); break;
    case CCSETSENSW: console::SetSenseSwitch(Machine, M.PARM1 & 0xFF, M.PARM2 != 0); break;
    case CCSETLOG: itab::InstCountLogging = On; break;
    case CCSETCPUTYPE:
      cpu::CPUType = M.PARM1;
      cpu::CPUSetOptions(Machine);
      break;
    case CCPRESS: Press(M.PARM1, M.PARM2); break;
    case CCENTERKEYS: cpu::KeysReg = static_cast<int64_t>(M.PARM1); break;
    case CCSETCORSIZ: core::CoreInit(Machine, static_cast<uint16_t>(M.PARM1)); break;
    case CCPLOTCLEAR: PlotClear(); break;
    case CCPLOTONOFF: PlotSwitch(On); break;
    case CCTAPEDEF: tapedrvs::DefineDrive(M.PARM1); break;
    case CCTAPEDEL: DeleteDrive(M.PARM1); break;
    case CCTAPVADR:
      tapeview::SelectDriveByAdr(M.PARM1);
      forms::ShowForm(forms::FITAPEVIEW);
      break;
    case CCTAPVMOD: tapeview::SetDispMode((M.PARM1 & 0xFF) != 0); break;
    case CCTAPVLIN: tapeview::SetLineNumb(M.PARM1); break;
    case CCTAPBFAC: tapeview::SetDeblock(M.PARM1); break;
    case CCTAPVSAV: tapeview::SaveToFile(S); break;
    case CCSCRIPTSTATE: ScriptState(On); break;
    case CCSCRIPTRESUME: ScriptResume(); break;
    case CCDISPSHOW: script::ScriptDialog.ShowHide(M.PARM1 == 1); break;
    case CCDISPCLEAR: script::ScriptDialog.ClearDispItems(); break;
    case CCDISPADDITEM: script::ScriptDialog.AddDialogItem(S, static_cast<uint8_t>(M.PARM1 & 0xFF)); break;
    case CCOPENDIALOG: OpenUserFile(S); break;
    case CCUPDATECBS: Hooks().UpdateWindowCBs(); break;
    default: return false;
  }
  return true;
}

}  // namespace

void WMEMCMSG(const TEmcMsg& Msg) {
  const std::string S = Msg.STRPARM ? *Msg.STRPARM : std::string();
  try {
    if (!Act(Msg, S))
      ShowErrorPanel("Messaging", "Unexpected Control Message. Code=" + std::to_string(Msg.FUNCODE));
    Host().ProcessMessages();
  } catch (const std::exception& E) {
    ShowErrorPanel("Control Execution", E.what());
  }
}

}  // namespace orvix::msg
