// Support of the window tests: the desktop program's windows over a fresh
// machine in a folder of their own, with a host that notes dialogs instead
// of waiting for an operator, and helpers to wait for scripts and windows.
#pragma once
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QtTest>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/StartUp.h"
#include "views/ControlPanel.h"
#include "base/FilePaths.h"
#include "operator/Settings.h"
#include "desktop/ui/ConsoleForm.h"
#include "desktop/ui/ControlForm.h"
#include "desktop/ui/DesktopProgram.h"
#include "desktop/ui/SplashForm.h"
#include "desktop/ui/StopsForm.h"
#include "scripting/OCLThread.h"
#include "support/MachineFixture.h"

namespace orvix::test {

// The desktop host with an operator who answers nothing: message boxes and
// error panels are noted (unless RealErrorPanel), file dialogs cancelled,
// pauses noted and handed to OnSleep.
class TQuietDesktopHost : public ui::TDesktopHost {
 public:
  std::vector<std::string> Messages;
  std::vector<std::string> ErrorPanels;  // "title: message"
  std::vector<int> Sleeps;
  bool RealErrorPanel = false;
  TMsgResult Answer = TMsgResult::No;  // to a question
  std::function<void(int)> OnSleep;

  TMsgResult MessageBox(const std::string& Text, const std::string&, TMsgButtons Buttons, TMsgIcon) override {
    Messages.push_back(Text);
    return Buttons == TMsgButtons::OK ? TMsgResult::OK : Answer;
  }
  void ShowErrorPanel(const std::string& Title, const std::string& Message) override {
    if (RealErrorPanel) return TDesktopHost::ShowErrorPanel(Title, Message);
    ErrorPanels.push_back(Title + ": " + Message);
  }
  // The files chosen in the next file dialogs; a dialog with none left is cancelled.
  std::vector<std::string> DialogChoices;
  bool FileDialog(TFileDialogRequest& R) override {
    if (DialogChoices.empty()) return false;
    R.FileName = DialogChoices.front();
    DialogChoices.erase(DialogChoices.begin());
    return true;
  }
  void SleepMs(int MS) override {
    Sleeps.push_back(MS);
    if (OnSleep) OnSleep(MS);
  }
};

// The program's windows in a temporary folder laid out as the runtime one:
// Bin (the program's folder), Files with Scripts, Cards and Tapes, Output.
class TDesktop {
 public:
  TDesktop() {
    for (const char* D : {"Bin", "Files/Scripts", "Files/Cards", "Files/Tapes"})
      std::filesystem::create_directories(Temp.File(D));
    paths::EXEPATH = Temp.File("Bin") + "/";
    paths::EXENAME = "Orvix";
    paths::SearchPaths.clear();
    paths::OutputPath = Temp.File("Output");
    auto H = std::make_unique<TQuietDesktopHost>();
    Host = H.get();
    script::ResetScripting();  // the thread the program's scripts run on
    Program = std::make_unique<ui::TDesktopProgram>(std::move(H), &Machine, &Views, &config::Settings,
                                                    script::OCLThread.get());
  }
  ~TDesktop() {
    // The script thread ends while the windows still answer its messages.
    script::DestroyScriptThread();
    Program.reset();
  }

  ui::TWindows& W() { return Program->Windows(); }
  ui::TControlForm& Control() { return static_cast<ui::TControlForm&>(*W().Control); }
  ui::TConsoleForm& Console() { return static_cast<ui::TConsoleForm&>(*W().Console); }
  ui::TStopsForm& Stops() { return static_cast<ui::TStopsForm&>(*W().Stops); }
  ui::TSplashForm& Splash() { return static_cast<ui::TSplashForm&>(*W().Splash); }

  // The start-up without waiting for the splash: the settings file (which
  // shows the control panel and the console), the machine, the console's
  // set-up and the window boxes.
  // The program's start-up without its splash, the other windows' set-up
  // and the start-up script.
  void PowerOn() {
    TStartUp S;
    S.Ready = [this] {
      Console().Initialize();
      Control().UpdateWindowCBs();
    };
    S.StartScriptWanted = [] { return false; };
    StartUp(config::Settings, Machine, Views.Control, Views.Forms, *script::OCLThread, S);
  }

  // A file in the folder.
  std::string File(const std::string& Name) const { return Temp.File(Name); }
  void WriteFile(const std::string& Name, const std::string& Text) const {
    std::ofstream(Temp.File(Name), std::ios::binary) << Text;
  }

  TTempDir Temp;
  TQuietDesktopHost* Host = nullptr;
  std::unique_ptr<ui::TDesktopProgram> Program;
};

// A left click where the widget takes it: the middle, or for a check box
// or radio button, its indicator.
inline void Click(QWidget* W) {
  const bool Indicator = qobject_cast<QCheckBox*>(W) || qobject_cast<QRadioButton*>(W);
  QTest::mouseClick(W, Qt::LeftButton, {}, Indicator ? QPoint(6, W->height() / 2) : W->rect().center());
}

// Lets the interface run until Done, for at most Ms milliseconds.
inline bool RunUntil(const std::function<bool()>& Done, int Ms = 10000) {
  QElapsedTimer T;
  T.start();
  while (!Done()) {
    if (T.elapsed() > Ms) return false;
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  return true;
}

// Lets the interface run until no script runs and the script thread waits.
inline bool UntilScriptsIdle() {
  return RunUntil([] { return script::OCLThread && script::OCLThread->Idle(); });
}

// Runs Act from the event loop once Ms milliseconds have passed.
inline void Later(int Ms, std::function<void()> Act) { QTimer::singleShot(Ms, qApp, std::move(Act)); }

}  // namespace orvix::test
