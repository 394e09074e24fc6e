/*
 * Builds the sixteen desktop windows, ties together those that act on each other, and starts and
 * ends them as a group. CreateWindows gives each registered form the shared registry in V.Forms
 * and, for nearly all, its own part of V, then lets ConnectPanels link the finished windows and
 * hands ownership to the caller. StartUp comes afterwards, because the control panel's Initialize
 * is given the complete set.
 */
#include "desktop/ui/Windows.h"

#include <QCoreApplication>

#include "channels/ui/FPrinter.h"
#include "channels/ui/FPunch.h"
#include "channels/ui/FReader.h"
#include "channels/ui/FTapeDrives.h"
#include "channels/ui/FTapeView.h"
#include "desktop/ui/ConfigForm.h"
#include "desktop/ui/ConsoleForm.h"
#include "desktop/ui/ControlForm.h"
#include "desktop/ui/CorePlotForm.h"
#include "desktop/ui/CoreViewForm.h"
#include "desktop/ui/ErrorForm.h"
#include "desktop/ui/SplashForm.h"
#include "desktop/ui/StopsForm.h"
#include "tracing/ui/TraceForm.h"
#include "scripting/ui/FScriptDisp.h"
#include "scripting/ui/FTextEditor.h"
#include "views/Views.h"

namespace orvix::ui {

using namespace orvix::forms;

// The explicit resets fix the order whatever the order of the members in the struct. A window
// added to CreateWindows needs its reset at the mirrored place here.
TWindows::~TWindows() {
  Stops.reset();
  Script.reset();
  Config.reset();
  CorePlot.reset();
  CoreView.reset();
  ErrorPanel.reset();
  Punch.reset();
  Printer.reset();
  Trace.reset();
  Editor.reset();
  TapeView.reset();
  TapeDrives.reset();
  Splash.reset();
  Reader.reset();
  Console.reset();
  Control.reset();
}

namespace {
// The console's Power Off is the control panel's; About shows the splash.
void ConnectPanels(TWindows& W) {
  // The members are typed by base class, so these unchecked casts hold only while CreateWindows
  // puts exactly these classes in Control, Console and Splash.
  auto& Control = static_cast<TControlForm&>(*W.Control);
  // The callback keeps a reference to the control panel, which is valid for the console's whole
  // life because the destructor resets Console before Control.
  static_cast<TConsoleForm&>(*W.Console).SetPowerOff([&Control] { Control.BIPowerOffClick(); });
  Control.SetAboutPanel(static_cast<TSplashForm*>(W.Splash.get()));
}
}  // namespace

std::unique_ptr<TWindows> CreateWindows(TMachine& M, TViews& V, config::TSettings& S, script::TOCLThread& T) {
  auto W = std::make_unique<TWindows>();
  forms::TFormRegistry& F = V.Forms;
  W->Control = std::make_unique<TControlForm>(F, M, V.Control, V.Console, S, T);
  W->Console = std::make_unique<TConsoleForm>(F, M, V.Console, V.Panel);
  W->Reader = std::make_unique<TReaderForm>(F, M, V.Reader);
  W->Splash = std::make_unique<TSplashForm>(QCoreApplication::applicationFilePath(), F);
  W->TapeDrives = std::make_unique<TTapeDrivesForm>(F, M, V.TapeDrives, V.TapeView);
  W->TapeView = std::make_unique<TTapeViewForm>(F, M, V.TapeView);
  W->Editor = std::make_unique<TTextEditForm>(F, V.Editor);
  W->Trace = std::make_unique<TTraceForm>(F, M, V.Trace, S.TraceColours);
  W->Printer = std::make_unique<TPrinterForm>(F, M, V.Printer);
  W->Punch = std::make_unique<TPunchForm>(F, M, V.Punch);
  W->ErrorPanel = std::make_unique<TErrorForm>();
  W->CoreView = std::make_unique<TCoreViewForm>(F, M, V.CoreView);
  W->CorePlot = std::make_unique<TCorePlotForm>(F, V.CorePlot);
  W->Config = std::make_unique<TConfigForm>(F, M, V.Config, S, V.Editor);
  W->Script = std::make_unique<TScriptForm>(F, V.ScriptDialog);
  W->Stops = std::make_unique<TStopsForm>(F, M);
  // Must follow the last creation it depends on: it dereferences Control and Console and passes on
  // the Splash pointer.
  ConnectPanels(*W);
  return W;
}

void StartUp(TWindows& W) { static_cast<TControlForm&>(*W.Control).Initialize(W); }

}  // namespace orvix::ui
