#include "interface/MachineSetup.h"

#include "channels/PrintedPage.h"
#include "channels/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "interface/CmpsModel.h"
#include "interface/ConsoleActions.h"
#include "interface/ControlMessages.h"
#include "interface/Errors.h"
#include "interface/FormRegistry.h"
#include "interface/Settings.h"
#include "interface/TextStringList.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "processor/XInstrFloatPnt.h"
#include "scripting/OCLThread.h"
#include "scripting/TextEditor.h"
#include "tracing/TraceLog.h"

namespace orvix {

void BuildMachine() {
  script::ResetScripting();
  editor::TextEditor.Reset();
  forms::ResetForms();
  msg::ResetMessages();
  config::ResetSettings();
  tapeview::ResetTapeView();
  // A fresh registry: every unit and channel of an earlier machine goes first
  // (a unit going away writes back its modified medium).
  chan::DropChannels();
  ErrorFlag = false;
  trace::ResetTraceLog();
  stops::ResetStops();
  cpu::ResetProcessorState();
  flt::ResetFloatState();
  itab::InstCountLogging = false;
  itab::InstInit();
  cpu::CPUSetOptions();
  cpu::SetSI(0);
  cpu::RSITrcFlg = false;  // a fresh machine has nothing to show in the trace
  core::PlotDisp = false;
  core::CoreInit(32768);
  chan::SetupCommands();
  chan::SetupChnDev(2);
  print::PrintOut.Clear();
  TextStringList.clear();
  console::ResetConsoleState();
  cpu::TrueFact = cpu::DefaultTF;
  cmps::ShowTextValues = true;
}

}  // namespace orvix
