/*
 * Creates the windows, most of them as captioned placeholders with only the text editor and the
 * script dialog as full forms, and runs the start-up sequence over them. StartUp needs the set
 * from CreateWindows and goes from settings to windows to system set-up, with the start-up script
 * last.
 */
#include "interface/ui/Windows.h"

#include "interface/ConsoleActions.h"
#include "interface/Settings.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripterBase.h"
#include "scripting/ui/FScriptDisp.h"
#include "scripting/ui/FTextEditor.h"
#include "tracing/TraceLog.h"

namespace orvix::ui {

using namespace orvix::forms;

// Goes backwards through the creation order. CreateWindows leaves Splash and ErrorPanel empty, and
// resetting an empty pointer does nothing.
TWindows::~TWindows() {
  Stops.reset();
  Script.reset();
  Config.reset();
  CorePlot.reset();
  CoreView.reset();
  ErrorPanel.reset();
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
// The form ID gives the placeholder its identity; the caption bytes are read as UTF-8, whatever
// the local encoding.
std::unique_ptr<TForm> Placeholder(TFormID FI, const char* Caption) {
  return std::make_unique<TPlaceholderForm>(FI, QString::fromUtf8(Caption));
}
}  // namespace

std::unique_ptr<TWindows> CreateWindows() {
  auto W = std::make_unique<TWindows>();
  W->Control = Placeholder(FICONTROL, "RID 7094 Azedazud - Control Panel");
  W->Console = Placeholder(FICONSOLE, "RID 7094 Azedazud V3.3B");
  W->Reader = Placeholder(FIREADER, "Card Reader");
  W->TapeDrives = Placeholder(FITAPEDRVS, "Tape Drives");
  W->TapeView = Placeholder(FITAPEVIEW, "Tape Viewer");
  W->Editor = std::make_unique<TTextEditForm>();
  W->Trace = Placeholder(FITRACE, "Trace");
  W->Printer = Placeholder(FIPRINTER, "Printer");
  W->CoreView = Placeholder(FICOREVIEW, "Core View");
  W->CorePlot = Placeholder(FICOREPLOT, "Core Plot");
  W->Config = Placeholder(FICONFIG, "RID 7094 Azedazud - Configuration");
  W->Script = std::make_unique<TScriptForm>();
  W->Stops = Placeholder(FISTOPS, "RID 7094 Azedazud - Process Stops and Tracing");
  return W;
}

void StartUp(TWindows& W) {
  config::Initialize();
  if (trace::Recorded(trace::TIGEN)) trace::Trace(trace::TIGEN, "Power ON");
  // This order is its own, not that of creation. Control, Editor, Config, Script and Stops are not
  // initialised here, and an empty pointer in the list is passed over.
  for (TForm* F : {W.Console.get(), W.Trace.get(), W.CoreView.get(), W.CorePlot.get(),
                   W.Reader.get(), W.TapeDrives.get(), W.Printer.get(), W.TapeView.get()})
    if (F) F->Initialize();
  console::SetupSystem();
  // Comes last so that the script finds the windows initialised and the system set up. An empty
  // name means no script is run.
  const std::string Script = config::GetStartScript();
  if (!Script.empty()) script::ResetAndRunScript(Script, script::NullPList);
}

}  // namespace orvix::ui
