#include "session/MachineSetup.h"

#include "machine/Machine.h"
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
#include "operator/FormRegistry.h"
#include "operator/Settings.h"
#include "processor/XCPU.h"
#include "scripting/OCLThread.h"
#include "scripting/TextEditor.h"
#include "views/TraceView.h"
#include "session/ControlActions.h"

namespace orvix {

void BuildMachine(TMachine& M) {
  script::ResetScripting(M);
  editor::TextEditor.Reset();
  forms::ResetForms();
  msg::ResetMessages();
  msg::SetControlHandler([&M](const msg::TEmcMsg& Msg) { msg::WMEMCMSG(M, Msg); });
  config::ResetSettings();
  config::ResetConfigForm();
  tapeview::ResetTapeView();
  tapedrvs::ResetTapeDrives();
  rdrview::ResetReaderView();
  prnview::ResetPrinterView();
  punview::ResetPunchView();
  // A fresh machine: every unit and channel of an earlier one goes first.
  ResetMachine(M);
  trace::ResetTraceView();
  coreview::ResetCoreView();
  coreplot::ResetCorePlot();
  chan::SetupCommands();
  PowerOnMachine(M);
  M.Proc.RSITrcFlg = false;  // a fresh machine has nothing to show in the trace
  M.Console = console::TConsoleState{};
  console::ResetConsolePanel();
  control::ResetControlPanel();
  cmps::ShowTextValues = true;
}

}  // namespace orvix
