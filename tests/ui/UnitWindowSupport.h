// Support of the unit window tests: a freshly built machine with temporary
// folders, a host whose file dialogs pick a given file, the desktop hooks,
// and pictures of the windows for the documentation.
#pragma once
#include "Screenshot.h"
#include <QDir>
#include <QWidget>
#include <QtTest>

#include "channels/UnitViewSupport.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "session/MachineSetup.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/UnitRecordDisplay.h"
#include "support/TestViews.h"

namespace orvix::test {

class TUiMachine {
 public:
  TUiMachine() {
    SetHost(&Host);
    SetHooks(&ui::DesktopHooks());
    paths::EXEPATH = Temp.Path() + "/Bin/";
    paths::EXENAME = "Orvix";
    paths::SearchPaths.clear();
    paths::OutputPath = Temp.File("Output");
    BuildMachine(Machine, Views);
  }
  ~TUiMachine() {
    chan::DropChannels();
    SetHooks(nullptr);
    SetHost(nullptr);
  }
  std::string Output(const std::string& Name) const { return paths::OutputPath + "/" + Name; }

  TTempDir Temp;
  TDialogHost Host;
};

// The texts a record display drew last, in the order it drew them, without
// their trailing blanks.
inline QStringList DrawnRecords(ui::TUnitRecordDisplay& D) {
  D.grab();
  QStringList L;
  for (const auto& S : D.LastDrawn()) L << QString::fromStdString((*D.Records())[size_t(S.Record - 1)]).trimmed();
  return L;
}

// Shows the registered window FI and waits until it is on the screen.
inline bool Shown(forms::TFormID FI, QWidget& W) {
  forms::ShowForm(FI);
  return QTest::qWaitForWindowExposed(&W);
}

}  // namespace orvix::test
