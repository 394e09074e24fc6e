// One tape drive's panel inside the tape drives window: unit name and file,
// position and size, the position bar, the lamps and the keys.
#pragma once
#include <QFrame>
#include <QSlider>
#include <memory>

class QLabel;

namespace orvix::tapedrvs {
class TTapeUnitPanel;
}

namespace orvix::ui {

class TButnInd;

// The position bar: the tape's size marked along it; the operator cannot move it.
class TPositionBar : public QSlider {
  Q_OBJECT

 public:
  explicit TPositionBar(QWidget* Parent);
  void SetSelEnd(int V);
  int SelEnd() const { return FSelEnd; }

 protected:
  void paintEvent(QPaintEvent* E) override;

 private:
  int FSelEnd = 0;
};

class TTapeUnitForm : public QFrame {
  Q_OBJECT

 public:
  TTapeUnitForm(QWidget* Parent, std::shared_ptr<tapedrvs::TTapeUnitPanel> Panel);

  const tapedrvs::TTapeUnitPanel& Panel() const { return *TapePanel; }
  // Shows the panel's state.
  void RefreshDisplay();

  QLabel *LACUU, *LAFileName, *LAPosn, *LASize;
  TButnInd *BIWP, *BIRD, *BIWR, *BIBin, *BIRewind, *BIOpen, *BIRun;
  TPositionBar* TBPosn;

 protected:
  // A click on the unit name shows the drive in the tape viewer.
  bool eventFilter(QObject* O, QEvent* E) override;

 private:
  std::shared_ptr<tapedrvs::TTapeUnitPanel> TapePanel;
};

}  // namespace orvix::ui
