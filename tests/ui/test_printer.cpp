// The printer window: the page following printed lines with Upd ticked and
// staying put without it, clearing, the column ruler, legible characters,
// selecting and copying the page's text, Save Page, and the print file
// written when the window goes at shutdown.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "UnitWindowSupport.h"
#include "WindowTestSupport.h"
#include "channels/PrintOut.h"
#include "views/PrinterView.h"
#include "channels/ui/ColumnRuler.h"
#include "channels/ui/FPrinter.h"
#include "views/ControlPanel.h"
#include "base/FileIO.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/UnitRecordDisplay.h"

using namespace orvix;
using namespace orvix::test;
using orvix::ui::TPrinterForm;

// Drives the printer window over a simulated machine: Print sends lines through the channel device
// as row binary words, and the tests read back the page position, the drawn lines, the labels and
// the files written. init builds a machine and then the window for each test, and cleanup takes
// them down in the reverse order. Places in the text come from At, which draws the page first and
// measures from what was drawn, and Drag turns them into mouse input. At and PageLine count from
// 1. The number of lines on a page is asked of the window, since it changes with the font.
class TestPrinter : public QObject {
  Q_OBJECT

  std::unique_ptr<TUiMachine> M;
  // Declared after the machine so that the window goes first, in cleanup and in destruction alike.
  std::unique_ptr<TPrinterForm> F;

  void Print(int N) {
    chan::Channels[1]->SelectDevice(chan::LstDev, true);
    const int First = int(Machine.PrintOut.Count());
    for (int L = First; L < First + N; ++L)
      for (TWord W : RowBinaryImage("LINE " + std::to_string(L + 1))) chan::LstDev->WriteWord(W);
  }
  int Top() const { return F->Page->View().BegRec; }
  int Lines() const { return F->Page->View().LinesPerPage; }
  // The place on the page before column Column (from 1) of the line drawn Row-th.
  QPoint At(int Row, int Column) const {
    F->Page->grab();  // the lines as drawn now
    const qreal W = QFontMetricsF(F->Page->font()).horizontalAdvance(QLatin1Char('M'));
    const cmps::TShownRecord& S = F->Page->LastDrawn().at(size_t(Row - 1));
    // Adding a half rounds to the nearest pixel: at 7.2 pixels a character, column 3 starts at
    // 14.4, and 14.9 is cut to 14. Half the character height keeps the point inside the line.
    return {int((Column - 1) * W + 0.5), S.Y + F->Page->View().CharHgt / 2};
  }
  // A drag with the left button, as the operator selects text.
  void Drag(QPoint From, QPoint To) {
    QTest::mousePress(F->Page, Qt::LeftButton, {}, From);
    // A move has no button of its own, so the held left button goes in the second button argument;
    // without it the event would look like a plain move.
    QMouseEvent Move(QEvent::MouseMove, QPointF(To), F->Page->mapToGlobal(QPointF(To)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(F->Page, &Move);
    QTest::mouseRelease(F->Page, Qt::LeftButton, {}, To);
  }
  // Chooses Item on the page's context menu opened at P.
  void ChooseFromMenu(QPoint P, const QString& Item) {
    bool Chosen = false;
    auto* Watch = new QTimer(F.get());
    Watch->setInterval(5);
    // Sending the event does not return while the menu is open, so this timer does the choosing
    // from inside the menu's own event loop.
    connect(Watch, &QTimer::timeout, [&] {
      auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!Menu) return;
      Watch->stop();
      for (QAction* A : Menu->actions())
        if (A->text() == Item) {
          QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(A).center());
          Chosen = true;
        }
      // A menu without the item is closed, otherwise the sending below would not return and the
      // test could not report it.
      if (!Chosen) Menu->close();
    });
    Watch->start();
    QContextMenuEvent E(QContextMenuEvent::Mouse, P, F->Page->mapToGlobal(P));
    QCoreApplication::sendEvent(F->Page, &E);
    // The callback refers to locals of this function, so the timer must not outlive it.
    delete Watch;
    QVERIFY2(Chosen, qPrintable(Item));
  }
  static QString PageLine(int N) { return QString::fromStdString(Machine.PrintOut.GetLines().at(size_t(N - 1))); }

 private slots:
  void init() {
    M = std::make_unique<TUiMachine>();
    F = std::make_unique<TPrinterForm>(Views.Forms, Machine, Views.Printer);
    F->Initialize();
    QVERIFY(Shown(forms::FIPRINTER, *F));
  }
  void cleanup() {
    F.reset();
    M.reset();
  }

  void theControlsAreAsDescribed() {
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 716 Line Printer"));
    QCOMPARE(F->BIClear->OnCaption(), QStringLiteral("Clear"));
    QCOMPARE(F->BIClear->toolTip(), QStringLiteral("Clear print output"));
    QVERIFY(F->CBLUpd->isChecked());
    QCOMPARE(F->CBLUpd->toolTip(), QStringLiteral("Update display as each line is printed (slower)"));
    QVERIFY(!F->CBSize->isChecked());
    QCOMPARE(F->BISave->OnCaption(), QStringLiteral("Save Page"));
    QCOMPARE(F->BISave->toolTip(), QStringLiteral("Save the printed page as a text file"));
    QVERIFY(!F->CBRuler->isChecked());
    QVERIFY(F->PARuler->isHidden());
    QCOMPARE(F->LALineCount->toolTip(), QStringLiteral("Number of lines printed"));
    QVERIFY(!F->Timer->isActive());
    QCOMPARE(F->Page->URMode(), cmps::URMPRN);
  }

  void withUpdThePageFollowsThePrintedLines() {
    QVERIFY(Lines() > 5);
    Print(3 * Lines());
    QCOMPARE(F->LALineCount->text(), QString::number(3 * Lines()));
    QCOMPARE(Top(), 3 * Lines() + 2 - Lines());
    QCOMPARE(F->LALineNum->text(), QString::number(Top()));
  }

  void withoutUpdThePageStaysPut() {
    QTest::mouseClick(F->CBLUpd, Qt::LeftButton);
    QVERIFY(!prnview::Upd);
    // Upd also sets the timer's pace: 250 milliseconds without it and 5000 with it.
    QCOMPARE(F->Timer->interval(), 250);
    Print(3 * Lines());
    QCOMPARE(Top(), 1);
    QCOMPARE(F->LALineCount->text(), QString::number(3 * Lines()));
    QTest::mouseClick(F->CBLUpd, Qt::LeftButton);  // the next line scrolls into view
    QCOMPARE(F->Timer->interval(), 5000);
    Print(1);
    // With 20 lines a page this is the 61st line, so the top jumps from 1 to 43.
    QCOMPARE(Top(), 3 * Lines() + 1 + 2 - Lines());
  }

  void clearEmptiesThePage() {
    Print(2 * Lines());
    QTest::mouseClick(F->BIClear, Qt::LeftButton);
    QVERIFY(Machine.PrintOut.Empty());
    QCOMPARE(F->LALineCount->text(), QStringLiteral("0"));
    QCOMPARE(Top(), 1);
    Print(1);
    // LastDrawn is filled by painting, so the page is drawn before its records are counted; one
    // record proves that no old line is left.
    F->Page->grab();
    QCOMPARE(F->Page->LastDrawn().size(), size_t(1));
  }

  void theRulerMarksTheMousesColumn() {
    QTest::mouseClick(F->CBRuler, Qt::LeftButton);
    QVERIFY(F->PARuler->isVisible());
    QCOMPARE(F->PARuler->MarkerX(), -1);
    QMouseEvent Move(QEvent::MouseMove, QPointF(120, 5), F->PARuler->mapToGlobal(QPointF(120, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(F->PARuler, &Move);
    QCOMPARE(F->PARuler->MarkerX(), 120);
    QImage Page = F->Page->grab().toImage();
    // The image is in device pixels, so window positions are scaled: at a ratio of 2, 120.5
    // becomes 241, inside the marker's column of 240 and 241.
    const qreal D = Page.devicePixelRatio();
    QCOMPARE(Page.pixelColor(int(120.5 * D), int(F->Page->height() / 2 * D)), QColor(0, 0, 128));
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(F->PARuler, &Leave);
    QCOMPARE(F->PARuler->MarkerX(), -1);
  }

  void aPrinterMadeAgainPrintsOnThePage() {
    chan::SetupChnDev(0);
    chan::SetupChnDev(2);
    // Print looks up the current printer on each call, so these lines go through the device set up
    // anew and must still reach this window.
    Print(3);
    QCOMPARE(F->LALineCount->text(), QStringLiteral("3"));
  }

  // Fixed-pitch characters of 12 pixels, capitals at least 8 high; Large
  // makes them larger still, and the page's lines follow the size.
  void theCharactersAreLegibleAndLargeIsLarger() {
    QCOMPARE(F->Page->font().pixelSize(), 12);
    QVERIFY(QFontInfo(F->Page->font()).fixedPitch());
    const int Regular = QFontMetrics(F->Page->font()).capHeight();
    QVERIFY2(Regular >= 8, qPrintable(QString::number(Regular)));
    QCOMPARE(F->Page->View().CharHgt, QFontMetrics(F->Page->font()).height());
    const int RegularLines = Lines();
    const int Width = F->width();
    QTest::mouseClick(F->CBSize, Qt::LeftButton);
    QCOMPARE(F->Page->font().pixelSize(), 15);
    QVERIFY(QFontInfo(F->Page->font()).fixedPitch());
    QVERIFY(QFontMetrics(F->Page->font()).capHeight() > Regular);
    QVERIFY(Lines() < RegularLines);
    QCOMPARE(F->PARuler->findChild<QLabel*>()->font().pixelSize(), 15);  // the ruler's columns stay in line
    QTest::mouseClick(F->CBRuler, Qt::LeftButton);
    QCOMPARE(F->width(), Width);  // the ruler's columns run on past the window's edge
  }

  // A drag selects text across lines, drawn on pale blue; Ctrl+C copies it.
  void dragSelectsTextAndCtrlCCopiesIt() {
    Print(3);
    F->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F.get()));
    Drag(At(1, 3), At(2, 5));
    QCOMPARE(QString::fromStdString(F->Page->SelectedText()), PageLine(1).mid(2) + "\n" + PageLine(2).left(4));
    QVERIFY(F->Page->hasFocus());
    QVERIFY(F->Page->CopyAction()->isEnabled());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(F->Page, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), PageLine(1).mid(2) + "\n" + PageLine(2).left(4));

    const test::TShot Shot(*F->Page);
    const QPoint Selected = At(2, 2), Beyond = At(2, 7);
    const int Top = F->Page->LastDrawn()[1].Y;  // above the characters of line 2
    QCOMPARE(Shot.At(Selected.x(), Top), QColor(173, 214, 255));
    QCOMPARE(Shot.At(Beyond.x(), Top), QColor(Qt::white));

    // Dragged upwards, the same text; Shift+click moves its end.
    Drag(At(2, 5), At(1, 3));
    QCOMPARE(QString::fromStdString(F->Page->SelectedText()), PageLine(1).mid(2) + "\n" + PageLine(2).left(4));
    QTest::mouseClick(F->Page, Qt::LeftButton, Qt::ShiftModifier, At(3, 2));
    QCOMPARE(QString::fromStdString(F->Page->SelectedText()), PageLine(2).mid(4) + "\n" + PageLine(3).left(1));
    // Clearing the page drops the selection.
    QTest::mouseClick(F->BIClear, Qt::LeftButton);
    F->Page->grab();
    QVERIFY(F->Page->Selection().Empty());
    QVERIFY(!F->Page->CopyAction()->isEnabled());
  }

  // The context menu: Select All, then Copy, gives every line of the page.
  void theContextMenuSelectsAllAndCopies() {
    Print(4);
    F->Page->grab();
    QGuiApplication::clipboard()->clear();
    ChooseFromMenu(QPoint(20, 10), QStringLiteral("Select All"));
    ChooseFromMenu(QPoint(20, 10), QStringLiteral("Copy"));
    QStringList Page;
    for (int L = 1; L <= 4; ++L) Page << PageLine(L);
    QCOMPARE(QGuiApplication::clipboard()->text(), Page.join(QLatin1Char('\n')));
  }

  void savePageWritesThePageAsText() {
    Print(5);
    QTest::mouseClick(F->BISave, Qt::LeftButton);  // cancelled: nothing written
    QVERIFY(!M->Host.Dialogs.empty() && M->Host.Dialogs.back().Save);
    QCOMPARE(M->Host.Dialogs.back().FileName, std::string("Orv716.PRN"));
    M->Host.Chosen = M->Temp.File("PAGE.TXT");
    QTest::mouseClick(F->BISave, Qt::LeftButton);
    const std::vector<std::string> Saved = ReadLines(M->Temp.File("PAGE.TXT"));
    QCOMPARE(Saved, Machine.PrintOut.GetLines());
    QCOMPARE(QString::fromStdString(Saved[4]).trimmed(), QStringLiteral("LINE 5"));
  }

  void theWheelScrollsThePage() {
    Print(3 * Lines());
    // Back to the first line, as following the print had left the page at its end.
    F->Page->SetDisplayPosition(1, 1);
    // An angle of -120 is one notch towards the user, which scrolls down.
    QWheelEvent Wheel(QPointF(20, 20), F->Page->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(F->Page, &Wheel);
    QVERIFY(Top() > 1);
    QCOMPARE(F->LALineNum->text(), QString::number(Top()));
  }

  void powerOffWritesThePrintFileAndGoingAwayDoesNot() {
    Print(2);
    // The window goes first, which alone writes nothing; power off then writes the file from the
    // machine's lines with no window there. cleanup resets F again, which does nothing on null.
    F.reset();
    QVERIFY(!FileExists(M->Output("Orv716.PRN")));
    // (this machine has no settings file to write)
    control::BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread, true);
    const std::vector<std::string> Saved = ReadLines(M->Output("Orv716.PRN"));
    QCOMPARE(Saved.size(), size_t(2));
    QCOMPARE(QString::fromStdString(Saved[1]).trimmed(), QStringLiteral("LINE 2"));
  }

  void screenshot() {
    // A fixed size keeps the picture independent of the size the window opens with.
    F->resize(550, 300);
    Print(24);
    QTest::mouseClick(F->CBRuler, Qt::LeftButton);
    SaveScreenshot(*F, QStringLiteral("printer"));
  }
};

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
#include "support/TestViews.h"
