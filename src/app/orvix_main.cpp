// Orvix: the desktop program. Builds the machine, creates the windows in
// their fixed order, runs the start-up sequence and the interface's event
// loop until Power Off.
#include <QApplication>

#include "interface/FilePaths.h"
#include "interface/MachineSetup.h"
#include "interface/ui/DesktopHooks.h"
#include "interface/ui/DesktopHost.h"
#include "interface/ui/Windows.h"

int main(int argc, char** argv) {
  using namespace orvix;
  QApplication App(argc, argv);
  paths::SetProgramPath(QCoreApplication::applicationFilePath().toStdString());
  ui::TDesktopHost Host;
  SetHost(&Host);
  SetHooks(&ui::DesktopHooks());
  BuildMachine();
  int Code = 0;
  {
    auto Windows = ui::CreateWindows();
    ui::StartUp(*Windows);
    Code = App.exec();
  }
  SetHooks(nullptr);
  SetHost(nullptr);
  return Code;
}
