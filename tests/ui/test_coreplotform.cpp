// The core plot: accesses of the machine paint their words' blocks in the
// window, clearing blackens it, and the control message shows it.
#include <QtTest>
#include <memory>

#include "WindowTestSupport.h"
#include "operator/ControlMessages.h"
#include "views/CorePlot.h"
#include "operator/FormRegistry.h"
#include "desktop/ui/CorePlotForm.h"
#include "processor/FCoreView.h"

using namespace orvix;
using namespace orvix::ui;
using orvix::test::TShot;

namespace {
// Exact pixel values: in the plot blue marks a write, green a read and white an instruction fetch.
const QColor Black(0, 0, 0), White(255, 255, 255), Green(0, 0x80, 0), Blue(0, 0, 255);
}

// Makes the machine touch core storage and then reads pixels from a picture of the window.
// PlotDisp must be on for an access to be plotted, and painting follows later through the event
// loop, so expected colours are awaited with QTRY_COMPARE.
class TestCorePlotForm : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TWindowMachine> M;
  std::unique_ptr<TCorePlotForm> F;

  void Show() {
    forms::ShowForm(forms::FICOREPLOT);
    QVERIFY(QTest::qWaitForWindowExposed(F.get()));
  }

 private slots:
  void init() {
    M = std::make_unique<test::TWindowMachine>();
    F = std::make_unique<TCorePlotForm>(Views.Forms, Views.CorePlot);
    F->Initialize();
  }
  void cleanup() {
    // The form goes before the machine, the reverse of the order in which init builds them.
    F.reset();
    M.reset();
  }

  void startsBlackWithItsDrawingArea() {
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 7094 Core Plotter"));
    QCOMPARE(F->size(), QSize(256, 512));
    Show();
    TShot Shot(*F);
    QCOMPARE(Shot.At(0, 0), Black);
    QCOMPARE(Shot.At(255, 511), Black);
  }

  void paintsWordsAtTheirBlocks() {
    Show();
    core::PlotDisp = true;
    core::SetCore(Machine, 0, 1);         // write: blue
    (void)core::GetCore(Machine, 127);    // read: green
    Hooks().PlotFetch(128);      // fetch: white
    core::SetCore(Machine, 32767, 1);
    QTRY_COMPARE(TShot(*F).At(1, 1), Blue);
    TShot Shot(*F);
    // Each word is a block of 2 by 2 pixels, 128 words to a row: word A lies at x = 2 * (A % 128),
    // y = 2 * (A / 128). So 127 is at (254, 0), 128 at (0, 2) and 32767 at (254, 510).
    struct {
      int X, Y;
      QColor C;
    } Blocks[] = {{0, 0, Blue}, {254, 0, Green}, {0, 2, White}, {254, 510, Blue}};
    for (const auto& B : Blocks)
      for (int D : {0, 1}) {
        // The two checks with D = 0 and 1 cover all four pixels of the block.
        QCOMPARE(Shot.At(B.X + D, B.Y + D), B.C);
        QCOMPARE(Shot.At(B.X + 1 - D, B.Y + D), B.C);
      }
    QCOMPARE(Shot.At(2, 0), Black);
    QCOMPARE(Shot.At(252, 510), Black);
    QCOMPARE(Shot.At(0, 4), Black);
  }

  void nothingIsPaintedWhilePlottingIsOff() {
    Show();
    core::PlotDisp = false;
    core::SetCore(Machine, 5, 1);
    // Nothing can be awaited here, so the wait gives a wrongly plotted word 5 time to appear at x
    // = 10.
    QTest::qWait(100);
    QCOMPARE(TShot(*F).At(10, 0), Black);
  }

  void clearingStorageOrAScriptClearsThePlot() {
    Show();
    core::PlotDisp = true;
    core::SetCore(Machine, 3, 1);
    QTRY_COMPARE(TShot(*F).At(6, 0), Blue);
    core::CoreClear(Machine);
    QTRY_COMPARE(TShot(*F).At(6, 0), Black);

    core::SetCore(Machine, 3, 1);
    // Window hidden and plotting off: the clear message must bring back both as well as blacken
    // word 3.
    forms::HideForm(forms::FICOREPLOT);
    core::PlotDisp = false;
    msg::EMCMSG(msg::CCPLOTCLEAR);  // PLOT CLEAR
    QVERIFY(F->isVisible());
    QVERIFY(core::PlotDisp);
    QTRY_COMPARE(TShot(*F).At(6, 0), Black);
  }

  void theWindowsOwnColourLiesAroundThePicture() {
    Show();
    F->resize(300, 600);
    QTRY_COMPARE(F->size(), QSize(300, 600));
    TShot Shot(*F);
    // The picture keeps its 256 by 512 pixels at the top left; these points lie to its right and
    // below it.
    QCOMPARE(Shot.At(280, 10), QColor(0, 0x62, 0));
    QCOMPARE(Shot.At(10, 580), QColor(0, 0x62, 0));
    QCOMPARE(Shot.At(10, 10), Black);
  }

  void screenshot() {
    F->resize(256, 512);
    Show();
    core::PlotDisp = true;
    for (int A = 0; A < 2000; ++A) (void)core::GetCore(Machine, A);
    for (int A = 0; A < 300; ++A) Hooks().PlotFetch(A);
    for (int A = 8000; A < 12000; ++A) core::SetCore(Machine, A, 0);
    for (int A = 30000; A < 30400; A += 3) (void)core::GetCore(Machine, A);
    F->ShowPainted();
    QTest::qWait(50);
    test::SaveScreenshot(*F, "core-plot");
  }
};

QTEST_MAIN(TestCorePlotForm)
#include "test_coreplotform.moc"
#include "support/TestViews.h"
