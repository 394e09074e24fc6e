// The card punch window: the cards in the stacker (the first card punched at
// the top), a character card as its characters and a binary card as its
// holes, with the keys that empty the stacker and save the deck.
#pragma once
#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

class QCheckBox;
class QLabel;

namespace orvix {
struct TMachine;
}

namespace orvix::punview {
struct TPunchView;
}

namespace orvix::ui {

class TButnInd;
class TUnitRecordDisplay;

class TPunchForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The window of view V over machine M.
  TPunchForm(forms::TFormRegistry& F, TMachine& M, punview::TPunchView& V);

  TMachine& Mach;  // the machine the window shows and acts on
  punview::TPunchView& View;  // the view it draws
  ~TPunchForm() override;

  void Initialize() override;
  // Hooks: a punch created later; the cards listed changed.
  void DeviceCreated(chan::TDevice& D) override;
  void PunchChanged() override;

  TUnitRecordDisplay* Deck;
  TButnInd *BIClear, *BISave;
  QCheckBox* CBSize;
  QLabel *LACardNum, *LACardCount;

 protected:
  void resizeEvent(QResizeEvent* E) override;

 private:
  void RefreshDisplay();
  void SetDeckFont();
};

}  // namespace orvix::ui
