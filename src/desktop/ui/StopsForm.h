// TStopsForm: the process stops window. Two groups, the instruction fetch
// stop and the store-to-address stop, each set up from its controls by a
// click on any of them.
#pragma once
#include "desktop/ui/FormBase.h"
#include "processor/FStops.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orvix {
struct TMachine;
}

namespace orvix::ui {

class TStopsForm : public TForm {
  Q_OBJECT

 public:
  TStopsForm(forms::TFormRegistry& F, TMachine& M);

  TMachine& Mach;  // the machine the window shows and acts on

  QCheckBox* CBFetchEnab;
  QLineEdit* EBFetchAddr;
  QRadioButton* RBFetchStop;
  QRadioButton* RBFetchTrace;
  QCheckBox* CBAlterEnab;
  QLineEdit* EBAlterAddr;
  QRadioButton* RBAlterStop;
  QRadioButton* RBAlterTrace;

 protected:
  bool eventFilter(QObject* O, QEvent* E) override;

 private:
  void SetupFetchStop(QObject* Sender);
  void SetupAlterStop(QObject* Sender);
};

}  // namespace orvix::ui
