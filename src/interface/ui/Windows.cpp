#include "interface/ui/Windows.h"

#include "channels/ui/FPrinter.h"
#include "channels/ui/FReader.h"
#include "channels/ui/FTapeDrives.h"
#include "channels/ui/FTapeView.h"
#include "interface/ConsoleActions.h"
#include "interface/Settings.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripterBase.h"
#include "tracing/TraceLog.h"

namespace orvix::ui {

using namespace orvix::forms;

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
std::unique_ptr<TForm> Placeholder(TFormID FI, const char* Caption) {
  return std::make_unique<TPlaceholderForm>(FI, QString::fromUtf8(Caption));
}
}  // namespace

std::unique_ptr<TWindows> CreateWindows() {
  auto W = std::make_unique<TWindows>();
  W->Control = Placeholder(FICONTROL, "RID 7094 Azedazud - Control Panel");
  W->Console = Placeholder(FICONSOLE, "RID 7094 Azedazud V3.3B");
  W->Reader = std::make_unique<TReaderForm>();
  W->TapeDrives = std::make_unique<TTapeDrivesForm>();
  W->TapeView = std::make_unique<TTapeViewForm>();
  W->Editor = Placeholder(FITEXTEDIT, "Script Editor");
  W->Trace = Placeholder(FITRACE, "Trace");
  W->Printer = std::make_unique<TPrinterForm>();
  W->CoreView = Placeholder(FICOREVIEW, "Core View");
  W->CorePlot = Placeholder(FICOREPLOT, "Core Plot");
  W->Config = Placeholder(FICONFIG, "RID 7094 Azedazud - Configuration");
  W->Script = Placeholder(FISCRIPT, "Script");
  W->Stops = Placeholder(FISTOPS, "RID 7094 Azedazud - Process Stops and Tracing");
  return W;
}

void StartUp(TWindows& W) {
  config::Initialize();
  if (trace::Recorded(trace::TIGEN)) trace::Trace(trace::TIGEN, "Power ON");
  for (TForm* F : {W.Console.get(), W.Trace.get(), W.CoreView.get(), W.CorePlot.get(),
                   W.Reader.get(), W.TapeDrives.get(), W.Printer.get(), W.TapeView.get()})
    if (F) F->Initialize();
  console::SetupSystem();
  const std::string Script = config::GetStartScript();
  if (!Script.empty()) script::ResetAndRunScript(Script, script::NullPList);
}

}  // namespace orvix::ui
