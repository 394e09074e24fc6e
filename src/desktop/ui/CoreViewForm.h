// The core view: core storage four words to a line from a base address, in
// octal or hexadecimal. The lines, the base address and the address box's
// rules are the core's (interface/CoreView.h); this window draws them.
#pragma once
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/Hooks.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/FormBase.h"

namespace orvix {
struct TMachine;
}

namespace orvix::coreview {
struct TCoreView;
}

namespace orvix::ui {

// The drawing area: shows the off-screen bitmap.
class TCoreViewArea : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  QImage DrwBitmap;

 protected:
  void paintEvent(QPaintEvent* E) override;
};

class TCoreViewForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The core view V of the storage of machine M.
  TCoreViewForm(forms::TFormRegistry& F, TMachine& M, coreview::TCoreView& V);

  TMachine& Mach;  // the machine the window shows and acts on
  coreview::TCoreView& View;  // the view it draws
  ~TCoreViewForm() override;

  // THooks: a store (cheap: only notes whether the view should be redrawn);
  // the console's refresh.
  void CoreUpdate(int32_t MA) override;
  void CoreRefresh() override;

  // Draws the lines into the bitmap and shows it.
  void Redraw();
  // Times the view has been drawn.
  int Draws = 0;

  QLineEdit* EBAddr;
  QPushButton* PBBeg;
  QPushButton* PBEnd;
  TButnInd* BIHexMode;
  TCoreViewArea* Area;
  QTimer* TMUpdate;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* E) override;
  void showEvent(QShowEvent* E) override;

 private:
  void FormResize();
  // The base address changed: the box shows it, the view follows.
  void BaseChanged();

  int TxtHgt = 1;  // the height of one character of the view's font
};

}  // namespace orvix::ui
