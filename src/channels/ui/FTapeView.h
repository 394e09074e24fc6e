// The tape viewer window: the listing of a tape drive's medium as BCD lines
// or as a binary dump, with Find, Next Mark, the column ruler and Save.
#pragma once
#include <QAbstractListModel>

#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace orvix {
struct TMachine;
}

namespace orvix::tapeview {
struct TTapeView;
}

namespace orvix::ui {

class TColumnRuler;

// The display list's lines: the listing's first lines up to the display limit.
class TListingModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit TListingModel(const tapeview::TTapeView& V) : View(V) {}
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  void Reload();

 private:
  const tapeview::TTapeView& View;  // the viewer whose listing it holds
};

class TTapeViewForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The tape viewer V of machine M.
  TTapeViewForm(forms::TFormRegistry& F, TMachine& M, tapeview::TTapeView& V);

  TMachine& Mach;  // the machine the window shows and acts on
  tapeview::TTapeView& View;  // the viewer it draws
  ~TTapeViewForm() override;

  void Initialize() override;
  // Hook: the drive, the listing or the settings changed.
  void TapeViewChanged() override;

  QWidget* PACtrl;
  QPushButton *PBHide, *PBDisp, *PBFind, *PBNextMark, *PBSave;
  QRadioButton *RBBCD, *RBBIN;
  QLineEdit *EBWordCount, *EBBlockFact, *EBFindText;
  QLabel *LACount, *LABinLgd1, *LABinLgd2;
  QCheckBox *CBLinNums, *CBRuler, *CBDeblock;
  TColumnRuler* PARuler;
  QListView* LBDump;

 protected:
  void showEvent(QShowEvent* E) override;

 private:
  // Shows the controls of the display mode.
  void SetButtons();
  // Scrolls and selects as the viewer's state says.
  void ShowPosition();
  void ClearSelection();

  TListingModel Model;
  bool Showing = false;  // the window itself is moving the list
  uint32_t ShownListing = 0;  // the listing the display list holds
};

}  // namespace orvix::ui
