#include "session/MachineSetup.h"

#include "channels/PrintOut.h"
#include "views/PrinterView.h"
#include "views/PunchView.h"
#include "views/ReaderDeck.h"
#include "views/TapeDrives.h"
#include "views/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "views/CmpsModel.h"
#include "views/ConfigActions.h"
#include "operator/ConsoleActions.h"
#include "views/ConsolePanel.h"
#include "views/ControlPanel.h"
#include "operator/ControlMessages.h"
#include "views/CorePlot.h"
#include "views/CoreView.h"
#include "tracing/Errors.h"
#include "operator/FormRegistry.h"
#include "operator/Settings.h"
#include "base/TextStringList.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "processor/XInstrFloatPnt.h"
#include "scripting/OCLThread.h"
#include "scripting/TextEditor.h"
#include "tracing/TraceLog.h"
#include "views/TraceView.h"
#include "session/ControlActions.h"

namespace orvix {

void BuildMachine() {
  script::ResetScripting();
  editor::TextEditor.Reset();
  forms::ResetForms();
  msg::ResetMessages();
  msg::SetControlHandler(msg::WMEMCMSG);
  config::ResetSettings();
  config::ResetConfigForm();
  tapeview::ResetTapeView();
  tapedrvs::ResetTapeDrives();
  rdrview::ResetReaderView();
  prnview::ResetPrinterView();
  punview::ResetPunchView();
  // A fresh registry: every unit and channel of an earlier machine goes first.
  ReleaseMachine();
  ErrorFlag = false;
  trace::ResetTraceLog();
  trace::ResetTraceView();
  coreview::ResetCoreView();
  coreplot::ResetCorePlot();
  stops::ResetStops();
  cpu::ResetProcessorState();
  flt::ResetFloatState();
  core::PlotDisp = false;
  chan::SetupCommands();
  PowerOnMachine();
  cpu::RSITrcFlg = false;  // a fresh machine has nothing to show in the trace
  print::PrintOut.Clear();
  TextStringList.clear();
  console::ResetConsoleState();
  console::ResetConsolePanel();
  control::ResetControlPanel();
  cmps::ShowTextValues = true;
}

}  // namespace orvix
