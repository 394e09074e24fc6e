/*
 * Brings the machine's shared state to a known start and powers it on. BuildMachine resets
 * scripting, forms, settings and device views, releases the old channels, resets tracing and the
 * processor, and then calls PowerOnMachine for the instruction table, core and channels; the page,
 * console and control panel follow. PowerOnMachine also works alone on an existing machine, and
 * then leaves forms, settings and views as they are.
 */
#include "interface/MachineSetup.h"

#include "channels/PrintedPage.h"
#include "channels/PrinterView.h"
#include "channels/PunchView.h"
#include "channels/ReaderDeck.h"
#include "channels/TapeDrives.h"
#include "channels/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "interface/CmpsModel.h"
#include "interface/ConfigActions.h"
#include "interface/ConsoleActions.h"
#include "interface/ConsolePanel.h"
#include "interface/ControlPanel.h"
#include "interface/ControlMessages.h"
#include "interface/CorePlot.h"
#include "interface/CoreView.h"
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
#include "tracing/TraceView.h"

namespace orvix {

void BuildMachine() {
  script::ResetScripting();
  editor::TextEditor.Reset();
  forms::ResetForms();
  msg::ResetMessages();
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
  // Runs after the settings and processor resets, so that power-on does not start from an earlier
  // machine's values.
  PowerOnMachine();
  cpu::RSITrcFlg = false;  // a fresh machine has nothing to show in the trace
  print::PrintOut.Clear();
  TextStringList.clear();
  console::ResetConsoleState();
  console::ResetConsolePanel();
  control::ResetControlPanel();
  cmps::ShowTextValues = true;
}

void PowerOnMachine() {
  itab::InstInit();
  itab::InstCountLogging = false;
  cpu::CPUSetOptions();
  cpu::SetSI(0);
  // 32768 is 2 to the power 15, so word addresses run from 0 to 32767 and fit in 15 bits.
  core::CoreInit(32768);
  chan::SetupChnDev(2);
  // Drops any cadence set since the last power-on.
  cpu::TrueFact = cpu::DefaultTF;
}

// BuildMachine calls this too, so it also runs at the first build, before any channels have been
// set up.
void ReleaseMachine() { chan::DropChannels(); }

}  // namespace orvix
