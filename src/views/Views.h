// The window models of one session: what each window shows, one of each.
// The session owns them (TSession::Views()); each window is made for the
// view it draws, and the control messages act on the tape drives and viewer
// here. A fresh set is what every window shows at start, so resetting them
// all is one assignment.
#pragma once

#include "operator/FormRegistry.h"
#include "scripting/ScriptDialogState.h"
#include "scripting/TextEditor.h"
#include "views/CmpsModel.h"
#include "views/ConfigActions.h"
#include "views/ConsolePanel.h"
#include "views/ControlPanel.h"
#include "views/CorePlot.h"
#include "views/CoreView.h"
#include "views/PrinterView.h"
#include "views/PunchView.h"
#include "views/ReaderDeck.h"
#include "views/TapeDrives.h"
#include "views/TapeViewState.h"
#include "views/TraceView.h"

namespace orvix {

struct TViews {
  forms::TFormRegistry Forms;         // every window: shown, where it stands
  script::TScriptDialogState ScriptDialog;  // the script dialog
  editor::TTextEditor Editor;         // the script editor
  cmps::TPanelOptions Panel;          // the register displays
  config::TConfigView Config;         // the configuration window
  console::TConsolePanel Console;     // the operator's console
  control::TControlPanel Control;     // the control panel
  coreplot::TCorePlot CorePlot;       // the core plot
  coreview::TCoreView CoreView;       // the core view
  prnview::TPrinterView Printer;      // the printer window
  punview::TPunchView Punch;          // the card punch window
  rdrview::TReaderView Reader;        // the card reader window
  tapedrvs::TTapeDrivesView TapeDrives;  // the tape drives window
  tapeview::TTapeView TapeView;       // the tape viewer
  trace::TTraceView Trace;            // the trace window
};

}  // namespace orvix
