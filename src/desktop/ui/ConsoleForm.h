// TConsoleForm: the operator console, modelled on the machine's panel. Its
// keys call the console's machine actions (Reset, Clear, Load Card, Load
// Tape, Start, the sense switches); its lamps and register displays show
// the processor and one data channel. Start runs the machine inside the
// key's own action; pressed again while the machine runs, it stops it.
#pragma once
#include <array>

#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace orvix {
struct TMachine;
}

namespace orvix::cmps {
struct TPanelOptions;
}

namespace orvix::console {
struct TConsolePanel;
}

namespace orvix::ui {

class TButnInd;
class TDispReg;

class TConsoleForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The console of machine M: its panel V, its register displays drawn with
  // the options Panel.
  TConsoleForm(forms::TFormRegistry& F, TMachine& M, console::TConsolePanel& V, const cmps::TPanelOptions& Panel);

  TMachine& Mach;  // the machine the window shows and acts on
  console::TConsolePanel& View;  // the panel it draws
  // The channels go with the console.
  ~TConsoleForm() override;

  // The question asked when the console is closed with the control panel hidden.
  static constexpr const char* LastWindowQuestion =
      "The control panel is hidden: closing the console would leave no window to work the machine "
      "from.\n\nPower off?";

  // Start-up: channel A shown, the machine reset.
  void Initialize() override;
  // The control panel's Power Off, reached from the console's.
  void SetPowerOff(std::function<void()> F) { PowerOff = std::move(F); }

  // Notifications of the core.
  void UpdateDisplays() override;
  void ConsoleChanged() override;
  void SenseSwitchTested(int SW) override;
  void SenseSwitchFlash(int SW, bool Red) override;

  // The status bar's text.
  QString StatusText() const;

  // Button row.
  TButnInd* BIReset;
  TButnInd* BIClear;
  TButnInd* BILoadCard;
  TButnInd* BILoadTape;
  TButnInd* BIStart;
  TButnInd* BIPowerOff;
  // Register panel.
  TButnInd* BICPUChk;
  TButnInd* BIRun;
  TButnInd* BITTMode;
  TButnInd* BIOVFInd;
  TButnInd* BIDVCInd;
  TButnInd* BIIOCInd;
  TButnInd* BIHexMode;
  TDispReg* DRIC;
  TDispReg* DRSR;
  TDispReg* DRAC;
  TDispReg* DRMQ;
  TDispReg* DRSI;
  std::array<TDispReg*, 8> DRIR{};  // index registers 1 to 7
  // Channel panel.
  TButnInd* BIChnChk;
  TButnInd* BIChnAct;
  TButnInd* BIChnStop;
  TButnInd* BIChnTrp;
  TButnInd* BIChnLCH;
  TButnInd* BIChnTCK;
  TButnInd* BIChnEOF;
  std::array<QRadioButton*, 9> RBCh{};  // channels A (1) to H (8)
  TDispReg* DRCLR;
  TDispReg* DRCAR;
  TDispReg* DRCCR;
  TDispReg* DRCWR;
  TDispReg* DRCDR;
  // Sense panel.
  std::array<TButnInd*, 5> BISL{};   // lights 1 to 4
  std::array<TButnInd*, 7> CBSS{};   // switches 1 to 6
  QCheckBox* CBSSAsk;
  // The tape drive Load Tape loads from (A1 to H0).
  QComboBox* CBLoadUnit;
  // Bottom.
  QLabel* LAInstCount;
  QLabel* LAMachineTime;  // the machine time of the run so far
  QPushButton* PBShowControl;
  QStatusBar* SBStatus;

 protected:
  bool eventFilter(QObject* O, QEvent* E) override;
  // Hides the console; with the control panel hidden too it asks to power off instead.
  void closeEvent(QCloseEvent* Event) override;

 private:
  void BIResetClick();
  void BIClearClick();
  void BILoadClick(int Tag);
  void BIStartClick();
  void BIHexModeClick();
  void RBChanClick(int Tag);
  void CBSSClick(int Tag);
  // Runs a console action; a failure goes to the operator.
  void Act(const std::function<void()>& F);

  std::function<void()> PowerOff;
  bool CountDue = false;  // the instruction count waits for the next drawing
};

}  // namespace orvix::ui
