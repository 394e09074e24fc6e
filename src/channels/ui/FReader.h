// The card reader window: the deck still in the hopper (the next card at the
// bottom), shown as BCD characters or column patterns, with the keys that
// open, reload and empty the reader.
#pragma once
#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace orvix {
struct TMachine;
}

namespace orvix::rdrview {
struct TReaderView;
}

namespace orvix::ui {

class TButnInd;
class TUnitRecordDisplay;

class TReaderForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The window of view V over machine M.
  TReaderForm(forms::TFormRegistry& F, TMachine& M, rdrview::TReaderView& V);

  TMachine& Mach;  // the machine the window shows and acts on
  rdrview::TReaderView& View;  // the view it draws
  ~TReaderForm() override;

  void Initialize() override;
  // Hooks: a reader created later; the deck list changed.
  void DeviceCreated(chan::TDevice& D) override;
  void ReaderChanged() override;

  TUnitRecordDisplay* Deck;
  TButnInd *BIOpen, *BIReload, *BIClear;
  QRadioButton *RBBCD, *RBOct, *RBHex;
  QCheckBox *CBSize, *CBCBM;
  QLabel *LACardNum, *LACardCount;

 private:
  void RefreshDisplay();
  void SetDeckFont();
};

}  // namespace orvix::ui
