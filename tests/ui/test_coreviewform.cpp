// The core view driven through its controls: the address box and its keys,
// the buttons, the hex/oct switch, the picture, and redrawing only for stores
// into the lines shown.
#include <QtTest>
#include <memory>

#include "WindowTestSupport.h"
#include "views/CoreView.h"
#include "operator/FormRegistry.h"
#include "processor/FCoreView.h"
#include "desktop/ui/CoreViewForm.h"

using namespace orvix;
using namespace orvix::coreview;
using namespace orvix::ui;
using orvix::test::TShot;

// Drives the view by keys and clicks and checks BaseAddr, the address box and the picture. A line
// shows four words, and the base address is always brought to a multiple of 8, which explains most
// of the expected numbers. LineCnt follows the window's height, so tests show the window before
// they use it.
class TestCoreViewForm : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TWindowMachine> M;
  std::unique_ptr<TCoreViewForm> F;

  void Show() {
    forms::ShowForm(forms::FICOREVIEW);
    QVERIFY(QTest::qWaitForWindowExposed(F.get()));
  }
  // Empties the address box with Backspace and types Text, then Enter.
  void Enter(const QString& Text) {
    F->EBAddr->setFocus();
    QTest::keyClick(F->EBAddr, Qt::Key_End);
    // Five Backspaces empty the box in both modes, as it holds at most five octal or four
    // hexadecimal digits.
    for (int I = 0; I < 5; ++I) QTest::keyClick(F->EBAddr, Qt::Key_Backspace);
    QTest::keyClicks(F->EBAddr, Text);
    QTest::keyClick(F->EBAddr, Qt::Key_Return);
  }

 private slots:
  void init() {
    M = std::make_unique<test::TWindowMachine>();
    F = std::make_unique<TCoreViewForm>(Views.Forms, Machine, Views.CoreView);
  }
  void cleanup() {
    F.reset();
    M.reset();
  }

  void startsAtZeroInOctal() {
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 7302 Core Storage"));
    QCOMPARE(F->EBAddr->text(), QStringLiteral("00000"));
    QCOMPARE(F->EBAddr->maxLength(), 5);
    QCOMPARE(F->EBAddr->toolTip(), QStringLiteral("Base address for display"));
    QCOMPARE(F->PBBeg->text(), QStringLiteral("00000"));
    QCOMPARE(F->PBEnd->text(), QStringLiteral("Highest"));
    QCOMPARE(F->BIHexMode->OfCaption(), QStringLiteral("oct"));
    QVERIFY(!F->BIHexMode->State());
    QCOMPARE(F->TMUpdate->interval(), 500);
    QVERIFY(F->minimumWidth() >= 515);
  }

  void theHeightIsAWholeNumberOfLines() {
    Show();
    const int H = QFontMetrics(F->Area->font()).height();
    // Ten and a half lines are asked for, and the window must settle at ten.
    F->resize(515, 10 * H + H / 2);
    QTRY_COMPARE(F->height(), 10 * H);
    QCOMPARE(LineCnt, 10);
  }

  void theAddressBoxTakesOctalThenHexadecimal() {
    Show();
    Enter(QStringLiteral("77777"));
    // An address near the end is pulled back to keep the screen filled. With 10 lines the base is
    // 32768 - 40 + 8 = 32736, which is 8 words beyond where the Highest button goes.
    QCOMPARE(BaseAddr, 32768 - 4 * LineCnt + 8);
    QCOMPARE(F->EBAddr->text(), QString::fromStdString(AddrText));

    // What remains is 12 octal, ten in decimal, which is rounded down to 8 and shown as 00010.
    Enter(QStringLiteral("1a2b"));  // letters are dropped in octal
    QCOMPARE(BaseAddr, 010);
    QCOMPARE(F->EBAddr->text(), QStringLiteral("00010"));

    QTest::mouseClick(F->BIHexMode, Qt::LeftButton);
    QVERIFY(HexMode);
    QVERIFY(F->BIHexMode->State());
    QCOMPARE(F->EBAddr->maxLength(), 4);
    QCOMPARE(F->EBAddr->text(), QStringLiteral("0008"));
    // Hexadecimal 777 is 1911; rounded down to a multiple of 8 it is 1904, or 0770.
    Enter(QStringLiteral("777"));
    QCOMPARE(BaseAddr, 1904);
    QCOMPARE(F->EBAddr->text(), QStringLiteral("0770"));
    Enter(QStringLiteral("7fe"));
    QCOMPARE(F->EBAddr->text(), QStringLiteral("07F8"));
    QCOMPARE(BaseAddr, 0x7F8);
  }

  void aPageDownAndUpComeBackAtEveryHeight() {
    Show();
    const int H = QFontMetrics(F->Area->font()).height();
    // With an odd number of lines a screen is not a multiple of 8: 7 lines are 28 words, so Page
    // Down lands on 24, and Page Up from there must stop at 0 and not go below it.
    for (const int Lines : {7, 9, 10, 11, 13}) {
      F->resize(515, Lines * H);
      QTRY_COMPARE(LineCnt, Lines);
      QTest::mouseClick(F->PBBeg, Qt::LeftButton);
      F->EBAddr->setFocus();
      QTest::keyClick(F->EBAddr, Qt::Key_PageDown);
      QVERIFY(BaseAddr > 0);
      QTest::keyClick(F->EBAddr, Qt::Key_PageUp);
      QCOMPARE(BaseAddr, 0);
      QCOMPARE(F->EBAddr->text(), QStringLiteral("00000"));
    }
  }

  void pageKeysAndButtonsMoveTheView() {
    Show();
    const int Screen = 4 * LineCnt;
    F->EBAddr->setFocus();
    QTest::keyClick(F->EBAddr, Qt::Key_PageDown);
    // The mask 0x7FF8 keeps a 15-bit address and clears its low three bits.
    QCOMPARE(BaseAddr, Screen & 0x7FF8);
    QTest::keyClick(F->EBAddr, Qt::Key_PageUp);
    QCOMPARE(BaseAddr, 0);
    QTest::mouseClick(F->PBEnd, Qt::LeftButton);
    QCOMPARE(BaseAddr, (32768 - Screen) & 0x7FF8);
    QCOMPARE(F->EBAddr->text(), QString::fromStdString(AddrBoxText(Views.CoreView, BaseAddr)));
    QTest::mouseClick(F->PBBeg, Qt::LeftButton);
    QCOMPARE(BaseAddr, 0);
    QCOMPARE(F->EBAddr->text(), QStringLiteral("00000"));
  }

  void wordsLieOnTheirBackgrounds() {
    Show();
    TShot Shot(*F->Area);
    QCOMPARE(Shot.At(1, 1), QColor(Qt::white));
    // The sample points from here on are 115 pixels apart, one word column each, with cyan and
    // white taking turns.
    QCOMPARE(Shot.At(46, 1), QColor(0, 255, 255));
    QCOMPARE(Shot.At(161, 1), QColor(Qt::white));
    QCOMPARE(Shot.At(276, 1), QColor(0, 255, 255));
  }

  void followsStoresInItsRangeOnly() {
    Show();
    QTest::mouseClick(F->PBBeg, Qt::LeftButton);
    F->Redraw();
    // A deep copy, so that later drawing into DrwBitmap cannot change the picture compared with.
    const QImage Before = F->Area->DrwBitmap.copy();
    CoreFlag = false;
    const int Draws = F->Draws;

    core::SetCore(Machine, EndAddr + 8, 0777777777777);  // below the lines shown
    // CoreFlag says that a redraw is due. A store outside the lines shown leaves it alone, and
    // CoreRefresh then draws nothing.
    QVERIFY(!CoreFlag);
    Hooks().CoreRefresh();
    QCOMPARE(F->Draws, Draws);

    core::SetCore(Machine, 1, 0777777777777);
    QVERIFY(CoreFlag);
    // With the flag set, CoreRefresh draws exactly once and clears it, so several stores between
    // two refreshes cost one redraw.
    Hooks().CoreRefresh();
    QCOMPARE(F->Draws, Draws + 1);
    QVERIFY(!CoreFlag);
    QVERIFY(F->Area->DrwBitmap != Before);

    core::CoreClear(Machine);
    QVERIFY(CoreFlag);
  }

  void screenshot() {
    // The mask keeps each word within 36 bits, twelve octal digits.
    for (int A = 0; A < 64; ++A) core::Core[A] = (TWord(A) * 0123456701) & 0777777777777;
    F->resize(515, 190);
    Show();
    F->Redraw();
    QTest::qWait(20);
    test::SaveScreenshot(*F, "core-view");
  }
};

QTEST_MAIN(TestCoreViewForm)
#include "test_coreviewform.moc"
#include "support/TestViews.h"
