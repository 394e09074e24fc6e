// Orvix: the desktop program. Builds the machine, creates the windows in
// their fixed order, runs the start-up sequence and the interface's event
// loop until Power Off.
#include <QApplication>

#include "base/FilePaths.h"
#include "desktop/ui/DesktopProgram.h"

int main(int argc, char** argv) {
  using namespace orvix;
  QApplication App(argc, argv);
  // Only Power Off ends the program.
  App.setQuitOnLastWindowClosed(false);
  paths::SetProgramPath(QCoreApplication::applicationFilePath().toStdString());
  ui::TDesktopProgram Program;
  Program.StartUp();
  if (Program.PoweredOff()) return 0;
  return App.exec();
}
