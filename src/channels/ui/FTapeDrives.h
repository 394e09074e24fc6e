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

namespace orvix::ui {

class TTapeUnitForm;

class TTapeDrivesForm : public TForm, public THooks {
  Q_OBJECT

 public:
  explicit TTapeDrivesForm(TMachine& M);

  TMachine& Mach;  // the machine the window shows and acts on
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
