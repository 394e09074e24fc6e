// TControlForm: the control panel, the program's main window. It shows or
// hides every other window through one check box each, sets the true
// factor, switches script tracing and the run modes, runs the start-up
// sequence and holds the Power Off key.
#pragma once
#include <QWidget>
#include <array>

#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace orvix {
struct TMachine;
}

namespace orvix::config {
struct TSettings;
}

namespace orvix::console {
struct TConsolePanel;
}

namespace orvix::control {
struct TControlPanel;
}

namespace orvix::script {
class TOCLThread;
}

namespace orvix::ui {

class TButnInd;
class TSplashForm;
struct TWindows;

// A horizontal up-down: a left (down) and a right (up) arrow.
class TUpDown : public QWidget {
  Q_OBJECT

 public:
  explicit TUpDown(QWidget* Parent = nullptr);
  QToolButton* Down;
  QToolButton* Up;

 Q_SIGNALS:
  void Stepped(bool Up);
};

class TControlForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The control panel V of machine M; Hide shows the console with its panel
  // Console; scripts run on T. The start-up reads the settings S, which
  // Power Off writes.
  TControlForm(forms::TFormRegistry& F, TMachine& M, control::TControlPanel& V, console::TConsolePanel& Console,
               config::TSettings& S, script::TOCLThread& T);

  TMachine& Mach;  // the machine the window shows and acts on
  config::TSettings& Settings;  // the session's settings
  control::TControlPanel& View;  // the panel it draws
  console::TConsolePanel& Console;  // the console's panel
  script::TOCLThread& Scripts;      // the script thread Stop Script, Power Off and the start-up act on
  ~TControlForm() override;

  // The start-up sequence (once): settings, splash, the machine, each
  // window's initialisation, the window boxes, the start-up script.
  void Initialize(TWindows& W);
  // The panel shown by About.
  void SetAboutPanel(TSplashForm* S) { AboutPanel = S; }

  // Notifications of the core.
  void UpdateWindowCBs() override;
  void SetTraceOn() override;
  void ScriptRunState(bool Running) override;

  // The shutdown; also the console's Power Off. Pressed during a load or a
  // run, it stops the machine and comes back once the run has returned.
  void BIPowerOffClick();
  // Power Off has run to its end (the event loop has been told to end).
  bool PoweredOff() const { return FPoweredOff; }

  QPushButton* PBAbout;
  QPushButton* PBEditor;
  QPushButton* PBStopScript;
  QCheckBox* CBTraceScrs;
  QPushButton* PBHide;
  TButnInd* BIPwrOff;
  // The window check boxes by window identifier (none for the control panel).
  std::array<QCheckBox*, forms::FormCount> FormCBList{};
  TUpDown* UDTrueFact;
  QLabel* STTrueFact;
  QCheckBox* CBAuto;
  QCheckBox* CBSlow;
  QPushButton* PBSaveState;
  QPushButton* PBRestoreState;

 protected:
  // The panel closes only through Power Off: closing it hides it as Hide does.
  void closeEvent(QCloseEvent* Event) override;

 private:
  // The saving steps of the shutdown; after a failure the operator may power
  // off anyway. False: the emulator stays up.
  bool PowerOffSaved();
  void SetFormCB(forms::TFormID FI, QCheckBox* Box);
  void CBWindowClick(QCheckBox* Sender);
  void UDTrueFactClick(bool Up);
  // The boxes, the true factor and Stop Script as the core has them.
  void ShowState();

  TSplashForm* AboutPanel = nullptr;
  bool FPoweredOff = false;
};

}  // namespace orvix::ui
