// TSplashForm: the splash/about panel. Shown for two seconds at start-up and
// again from the control panel's About key, when it stays until Close.
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace orvix::forms {
struct TFormRegistry;
}

namespace orvix::ui {

class TSplashForm : public QWidget {
  Q_OBJECT

 public:
  // ExeFile: the executable, whose date the panel shows; F: the registry
  // whose trace window, once made, lets the panel offer Close.
  TSplashForm(const QString& ExeFile, const forms::TFormRegistry& F);

  // Centred horizontally on F and vertically on the screen; shown, and the
  // pending events processed.
  void ShowAtFormHorPosn(QWidget* F);
  // The start-up timer is still to fire.
  bool Timing() const { return Timer != nullptr; }

  QLabel* LAVersion;
  QLabel* LACreateDate;
  QLabel* LAWebPage;
  QLabel* LAEmail;
  QPushButton* PBClose;

 protected:
  void paintEvent(QPaintEvent* E) override;
  void showEvent(QShowEvent* E) override;

 private:
  QTimer* Timer;
  const forms::TFormRegistry& Forms;
};

}  // namespace orvix::ui
