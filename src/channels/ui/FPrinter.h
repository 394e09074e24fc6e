// The printer window: the printed page with its line position, the column
// ruler, the update timer behind the Upd box, and Save Page. The page's text
// can be selected and copied.
#pragma once
#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

class QCheckBox;
class QLabel;
class QTimer;

namespace orvix {
struct TMachine;
}

namespace orvix::prnview {
struct TPrinterView;
}

namespace orvix::ui {

class TButnInd;
class TColumnRuler;
class TUnitRecordDisplay;

class TPrinterForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The window of view V over machine M.
  TPrinterForm(forms::TFormRegistry& F, TMachine& M, prnview::TPrinterView& V);

  TMachine& Mach;  // the machine the window shows and acts on
  prnview::TPrinterView& View;  // the view it draws
  // Shutdown: a page with lines is written to the printer's print file.
  ~TPrinterForm() override;

  void Initialize() override;
  // Hooks: a printer created later; the page or its position changed.
  void DeviceCreated(chan::TDevice& D) override;
  void PrinterChanged() override;

  TUnitRecordDisplay* Page;
  TButnInd *BIClear, *BISave;
  QCheckBox *CBSize, *CBLUpd, *CBRuler;
  QLabel *LALineNum, *LALineCount;
  TColumnRuler* PARuler;
  QTimer* Timer;

 protected:
  void resizeEvent(QResizeEvent* E) override;

 private:
  void RefreshDisplay();
  void SetPageFont();
};

}  // namespace orvix::ui
