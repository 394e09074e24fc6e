// Shared by the window tests: a fresh machine for each test with the desktop
// hooks, a recording host whose dialogs answer at once, folders of the test's
// own; acting on a modal Qt dialog once it shows; pictures in widget pixels;
// screenshots for the documentation.
#pragma once
#include "Screenshot.h"
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "channels/XChanDevs.h"
#include "session/MachineSetup.h"
#include "desktop/ui/DesktopHooks.h"
#include "support/MachineFixture.h"

namespace orvix::test {

class TWindowMachine {
 public:
  TWindowMachine() {
    SetHost(&Host);
    SetHooks(&ui::DesktopHooks());
    UseTestFolders(Temp);
    BuildMachine(Machine, Views);
    Host = TTestHost();
  }
  ~TWindowMachine() {
    chan::DropChannels();
    SetHooks(nullptr);
    SetHost(nullptr);
  }
  TWindowMachine(const TWindowMachine&) = delete;
  TWindowMachine& operator=(const TWindowMachine&) = delete;

  TTestHost Host;
  TTempDir Temp;
};

// Acts on the next modal dialog of type T once it is shown; the watch ends
// when the returned timer is deleted.
template <class T>
QTimer* WhenShown(std::function<void(T*)> Act) {
  auto* Timer = new QTimer(qApp);  // a dialog that never shows leaves nothing behind
  Timer->setInterval(5);
  QObject::connect(Timer, &QTimer::timeout, [Timer, Act] {
    auto* D = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!D || !D->isVisible()) return;
    Timer->stop();
    Timer->deleteLater();
    Act(D);
  });
  Timer->start();
  return Timer;
}

// A widget's picture, read in the widget's own pixels whatever the screen's
// pixel ratio.
class TShot {
 public:
  explicit TShot(QWidget& W) : I(W.grab().toImage()), D(I.devicePixelRatio()) {}
  QColor At(int X, int Y) const { return I.pixelColor(int((X + 0.5) * D), int((Y + 0.5) * D)); }

 private:
  QImage I;
  qreal D;
};

}  // namespace orvix::test
