// The printer window: the page following printed lines with Upd ticked and
// staying put without it, clearing, the column ruler, and the print file
// written when the window goes at shutdown.
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "UnitWindowSupport.h"
#include "channels/PrintedPage.h"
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

class TestPrinter : public QObject {
  Q_OBJECT

  std::unique_ptr<TUiMachine> M;
  std::unique_ptr<TPrinterForm> F;

  void Print(int N) {
    chan::Channels[1]->SelectDevice(chan::LstDev, true);
    const int First = int(print::PrintOut.Count());
    for (int L = First; L < First + N; ++L)
      for (TWord W : RowBinaryImage("LINE " + std::to_string(L + 1))) chan::LstDev->WriteWord(W);
  }
  int Top() const { return F->Page->View().BegRec; }
  int Lines() const { return F->Page->View().LinesPerPage; }

 private slots:
  void init() {
    M = std::make_unique<TUiMachine>();
    F = std::make_unique<TPrinterForm>();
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
    QCOMPARE(F->Page->font().pointSize(), 6);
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
    QCOMPARE(F->Timer->interval(), 250);
    Print(3 * Lines());
    QCOMPARE(Top(), 1);
    QCOMPARE(F->LALineCount->text(), QString::number(3 * Lines()));
    QTest::mouseClick(F->CBLUpd, Qt::LeftButton);  // the next line scrolls into view
    QCOMPARE(F->Timer->interval(), 5000);
    Print(1);
    QCOMPARE(Top(), 3 * Lines() + 1 + 2 - Lines());
  }

  void clearEmptiesThePage() {
    Print(2 * Lines());
    QTest::mouseClick(F->BIClear, Qt::LeftButton);
    QVERIFY(print::PrintOut.Empty());
    QCOMPARE(F->LALineCount->text(), QStringLiteral("0"));
    QCOMPARE(Top(), 1);
    Print(1);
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
    const qreal D = Page.devicePixelRatio();
    QCOMPARE(Page.pixelColor(int(120.5 * D), int(F->Page->height() / 2 * D)), QColor(0, 0, 128));
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(F->PARuler, &Leave);
    QCOMPARE(F->PARuler->MarkerX(), -1);
  }

  void aPrinterMadeAgainPrintsOnThePage() {
    chan::SetupChnDev(0);
    chan::SetupChnDev(2);
    Print(3);
    QCOMPARE(F->LALineCount->text(), QStringLiteral("3"));
  }

  void largeCharactersAreOptional() {
    QTest::mouseClick(F->CBSize, Qt::LeftButton);
    QCOMPARE(F->Page->font().pointSize(), 8);
  }

  void powerOffWritesThePrintFileAndGoingAwayDoesNot() {
    Print(2);
    F.reset();
    QVERIFY(!FileExists(M->Output("Orv716.PRN")));
    control::BIPowerOffClick(true);  // (this machine has no settings file to write)
    const std::vector<std::string> Saved = ReadLines(M->Output("Orv716.PRN"));
    QCOMPARE(Saved.size(), size_t(2));
    QCOMPARE(QString::fromStdString(Saved[1]).trimmed(), QStringLiteral("LINE 2"));
  }

  void screenshot() {
    F->resize(550, 300);
    Print(24);
    QTest::mouseClick(F->CBRuler, Qt::LeftButton);
    SaveScreenshot(*F, QStringLiteral("printer"));
  }
};

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
