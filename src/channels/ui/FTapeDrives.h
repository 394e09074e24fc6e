// The tape drives window: one panel per tape drive shown (all drives, or
// only those used so far), two columns by channel, and the Add Drive key.
#pragma once
#include <vector>

#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

class QPushButton;
class QRadioButton;

namespace orvix {
struct TMachine;
}

namespace orvix::tapedrvs {
struct TTapeDrivesView;
}

namespace orvix::tapeview {
struct TTapeView;
}

namespace orvix::ui {

class TTapeUnitForm;

class TTapeDrivesForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The tape drives window V of machine M; a drive's unit name lists the
  // drive in the tape viewer Viewer.
  TTapeDrivesForm(forms::TFormRegistry& F, TMachine& M, tapedrvs::TTapeDrivesView& V, tapeview::TTapeView& Viewer);

  TMachine& Mach;  // the machine the window shows and acts on
  tapedrvs::TTapeDrivesView& View;  // the window's state
  tapeview::TTapeView& Viewer;      // the tape viewer
  ~TTapeDrivesForm() override;

  void Initialize() override;
  // Hooks: redisplay the drives; a panel changed; a run has ended.
  void DisplayDrives() override;
  void TapeUnitChanged(const tapedrvs::TTapeUnitPanel& P) override;
  void FinishTapeDisplays() override;

  QWidget* PACtrl;
  QRadioButton *RBAll, *RBUsed;
  QPushButton* PBAddDrive;
  QWidget* PATapes;
  std::vector<TTapeUnitForm*> DriveForms;  // the panels shown
};

}  // namespace orvix::ui
