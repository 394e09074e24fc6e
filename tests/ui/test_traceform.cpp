// The trace window driven through its controls: paging with the scroll bar,
// record and display filters, the skip and stop boxes, colours, Save, Clear,
// Load, the timer and the log's notifications.
#include <QColorDialog>
#include <QtTest>
#include <fstream>
#include <memory>

#include "WindowTestSupport.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "desktop/ui/PanelColor.h"
#include "views/TraceView.h"
#include "tracing/ui/TraceForm.h"

using namespace orvix;
using namespace orvix::trace;
using namespace orvix::ui;
using orvix::test::TShot;

// Qt Test runs init before and cleanup after each test slot, so no test sees another's window.
// Names such as TraceList, StopCount, TraceColors and AutoDisplay live outside this class; the
// tests read them directly to check what a click or key did beyond the widgets.
class TestTraceForm : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TWindowMachine> M;
  // Declared after M, so member destruction also takes the window down before the machine, the
  // order cleanup uses.
  std::unique_ptr<TTraceForm> F;

  // Shows the window with room for exactly Lines lines in its list.
  void ShowWithPage(int Lines) {
    // A provisional size: the window must be laid out and shown before the height taken by
    // everything outside the list can be measured.
    F->resize(555, 355);
    forms::ShowForm(forms::FITRACE);
    QVERIFY(QTest::qWaitForWindowExposed(F.get()));
    const int Extra = F->height() - F->LBTraceDisp->viewport()->height();
    // The spare half line absorbs rounding without making room for another entry: for 15 lines the
    // viewport gets 15.5 line heights, which is 15 whole lines. DispPageSize is polled because the
    // resize may take effect only later.
    F->resize(555, Extra + Lines * TraceLineHeight + TraceLineHeight / 2);
    QTRY_COMPARE(DispPageSize, Lines);
  }
  QStringList ListTexts() const {
    QStringList L;
    for (int I = 0; I < F->LBTraceDisp->count(); ++I) L << F->LBTraceDisp->item(I)->text();
    return L;
  }
  // With no position given, mouseClick aims at the widget's centre. Check boxes go through Tick
  // instead, since the centre of a wide one can lie beyond its caption.
  void Click(QWidget* W) { QTest::mouseClick(W, Qt::LeftButton); }
  // Clicks a check box on its box, as the operator does.
  void Tick(QCheckBox* B) { QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(6, B->height() / 2)); }
  // Row counts from the top of the shown page, not from the start of the log. Item rectangles are
  // in viewport coordinates, so the click has to go to the viewport and not to the list itself.
  void ClickLine(int Row) {
    const QRect R = F->LBTraceDisp->visualItemRect(F->LBTraceDisp->item(Row));
    QTest::mouseClick(F->LBTraceDisp->viewport(), Qt::LeftButton, {}, R.center());
  }

 private slots:
  void init() {
    M = std::make_unique<test::TWindowMachine>();
    F = std::make_unique<TTraceForm>(Views.Forms, Machine, Views.Trace, config::TraceColours);
  }
  void cleanup() {
    F.reset();
    M.reset();
  }

  void startsAsCreated() {
    QCOMPARE(F->windowTitle(), QStringLiteral("RID 7094 Azedazud - Log/Trace display"));
    QVERIFY(!F->isVisible());
    QCOMPARE(F->EBSkip->text(), QStringLiteral("0"));
    QCOMPARE(F->EBStop->text(), QStringLiteral("5000000"));
    // The count behind the stop box must agree with the box's text from the start, before anyone
    // has typed in it.
    QCOMPARE(StopCount, 5000000);
    QCOMPARE(F->PBSave->toolTip(), QStringLiteral("Save unfiltered trace data "));
    QCOMPARE(F->PBClear->text(), QStringLiteral("C&lear"));
    // The two rows of boxes start out opposite: no category is chosen for recording, yet all eight
    // are displayed.
    for (int I = 0; I < 8; ++I) {
      QVERIFY(!F->CBRecdFilter[I]->isChecked());
      QVERIFY(F->CBDispFilter[I]->isChecked());
      QCOMPARE(F->CBRecdFilter[I]->text(), QString::fromLatin1(FilterBoxes[I].Caption));
    }
    QCOMPARE(F->CBDispFilter[7]->property("tag").toInt(), int(TIZZZ));
    QVERIFY(!F->CBResetClear->isChecked());
    QVERIFY(F->CBAutoDisp->isChecked());
    QVERIFY(!F->LAFOColor->isEnabled());
    QVERIFY(!F->LABrColor->isEnabled());
    QCOMPARE(F->SBPos->minimum(), 1);
    QCOMPARE(F->SBPos->value(), 1);
    QCOMPARE(F->TMUpdate->interval(), 500);
    QVERIFY(F->minimumWidth() == 480);
  }

  void pagesAThousandEntriesFifteenLinesAtATime() {
    // These entries reach the log although no record box is ticked: calling Trace directly adds an
    // entry whatever the boxes say.
    for (int I = 0; I < 1000; ++I) Trace(Machine, TIINS, "instruction");
    ShowWithPage(15);
    Click(F->PBDisplay);
    QCOMPARE(F->SBPos->minimum(), 1);
    // The scroll bar holds the 1-based position of the top line, so its last value is 1000 - 15 +
    // 1 = 986. Entry numbers start at 0, which is why position 986 shows entry 985 at the top and
    // 999 at the bottom.
    QCOMPARE(F->SBPos->maximum(), 986);
    QCOMPARE(F->SBPos->pageStep(), 15);
    QCOMPARE(F->LBTraceDisp->count(), 15);
    QCOMPARE(F->LBTraceDisp->item(0)->text(), QStringLiteral("000000 instruction"));

    F->SBPos->setFocus();
    QTest::keyClick(F->SBPos, Qt::Key_End);
    QCOMPARE(F->SBPos->value(), 986);
    QCOMPARE(F->LBTraceDisp->count(), 15);
    QCOMPARE(F->LBTraceDisp->item(0)->text(), QStringLiteral("000985 instruction"));
    QCOMPARE(F->LBTraceDisp->item(14)->text(), QStringLiteral("000999 instruction"));

    QTest::keyClick(F->SBPos, Qt::Key_PageUp);
    // One page up is 986 - 15 = 971, with entry 970 on top.
    QCOMPARE(F->SBPos->value(), 971);
    QCOMPARE(F->LBTraceDisp->item(0)->text(), QStringLiteral("000970 instruction"));
    QTest::keyClick(F->SBPos, Qt::Key_Down);
    QCOMPARE(F->LBTraceDisp->item(0)->text(), QStringLiteral("000971 instruction"));
    QCOMPARE(F->LALineCount->text(), QStringLiteral("1000"));
  }

  void filtersByCategoryAndByString() {
    Trace(Machine, TIGEN, "Power ON");
    Trace(Machine, TIDEV, "Dev   A1 SEL read");
    Trace(Machine, TIINS, "RDS SEL");
    Trace(Machine, TIDEV, "Dev   A1 stop");
    Trace(Machine, TIINS, "CLA sel");
    ShowWithPage(10);
    Tick(F->CBDispFilter[6]);  // Devices
    QVERIFY(!F->CBDispFilter[6]->isChecked());
    Click(F->PBDisplay);
    // Filtered lines keep their numbers from the full log, so gaps show where the entries 1 and 3
    // were left out. The log itself still holds all five.
    QCOMPARE(ListTexts(), (QStringList{"000000 Power ON", "000002 RDS SEL", "000004 CLA sel"}));
    QCOMPARE(TraceList.size(), size_t(5));

    Tick(F->CBDispFilter[6]);
    F->EBKey->setFocus();
    // The leading blank and the capitals both count. "Dev   A1 SEL read" and "RDS SEL" contain the
    // string, while "CLA sel" differs in case and stays out.
    QTest::keyClicks(F->EBKey, QStringLiteral(" SEL"));
    Click(F->PBDisplay);
    QCOMPARE(ListTexts(), (QStringList{"000001 Dev   A1 SEL read", "000002 RDS SEL"}));
  }

  void theFilterStringAppliesOnEnter() {
    Trace(Machine, TIGEN, "Power ON");
    Trace(Machine, TIDEV, "Dev   A1 SEL read");
    Trace(Machine, TIINS, "CLA 01000");
    ShowWithPage(10);
    Click(F->PBDisplay);
    F->EBKey->setFocus();
    QTest::keyClicks(F->EBKey, QStringLiteral("SEL"));
    QCOMPARE(F->LBTraceDisp->count(), 3);  // typing alone changes nothing
    // Qt reports the main Return key and the keypad's Enter as different keys, so each is tried
    // once: this one applies the string, the other applies the emptied box and brings back all
    // three lines.
    QTest::keyClick(F->EBKey, Qt::Key_Return);
    QCOMPARE(ListTexts(), QStringList{"000001 Dev   A1 SEL read"});
    F->EBKey->clear();
    QTest::keyClick(F->EBKey, Qt::Key_Enter);  // the keypad's Enter too
    QCOMPARE(F->LBTraceDisp->count(), 3);
  }

  // End, Home, Page Down and Page Up in the list move through the whole log.
  void thePagingKeysMoveTheList() {
    for (int I = 0; I < 100; ++I) Trace(Machine, TIINS, "instruction");
    ShowWithPage(10);
    Click(F->PBDisplay);
    // Gives the list a current row other than the first or last, so that the rows expected below
    // come from the keys. It also enables the colour labels checked at the end.
    ClickLine(2);
    // The steps build on each other, so their order matters. End and Home select the last and
    // first row; paging moves the text but leaves the selected row where it was, as with row 9
    // after End and Page Up.
    const struct {
      Qt::Key Key;
      const char* Top;  // the first line shown
      int Current;      // the row selected
    } Steps[] = {
        {Qt::Key_End, "000090 instruction", 9},      {Qt::Key_PageUp, "000080 instruction", 9},
        {Qt::Key_Home, "000000 instruction", 0},     {Qt::Key_PageDown, "000010 instruction", 0},
        {Qt::Key_PageDown, "000020 instruction", 0},
    };
    for (const auto& S : Steps) {
      QTest::keyClick(F->LBTraceDisp, S.Key);
      QCOMPARE(F->LBTraceDisp->item(0)->text(), QString::fromLatin1(S.Top));
      // The first six characters of a line are its entry number, and the scroll position is one
      // more: "000090" means 91.
      QCOMPARE(F->SBPos->value(), QString::fromLatin1(S.Top).left(6).toInt() + 1);
      QCOMPARE(F->LBTraceDisp->currentRow(), S.Current);
    }
    QVERIFY(F->LAFOColor->isEnabled());
  }

  void withAutoDisplayTheNewestEntriesShow() {
    ShowWithPage(6);
    // The second round starts with the list already at its end and checks that it follows the log
    // further. The last position is entries - 6 + 1, so 15 after the first round and 35 after the
    // second.
    for (int Round = 1; Round <= 2; ++Round) {
      for (int I = 0; I < 20; ++I) Trace(Machine, TIINS, "round " + std::to_string(Round));
      QTRY_COMPARE(F->LALineCount->text(), QString::number(20 * Round));
      QTRY_COMPARE(F->SBPos->maximum(), 20 * Round - 5);
      QCOMPARE(F->SBPos->value(), F->SBPos->maximum());
      // Row 5 is the bottom of the six lines and must be the newest entry, number 19 and then 39,
      // padded to six digits.
      QCOMPARE(F->LBTraceDisp->item(5)->text(),
               QStringLiteral("%1 round %2").arg(20 * Round - 1, 6, 10, QLatin1Char('0')).arg(Round));
    }
  }

  void recordBoxesChooseWhatIsRecorded() {
    ShowWithPage(10);
    Tick(F->CBRecdFilter[1]);  // Instructions
    // Compares the whole flag word, so a box that also switched another category would fail here.
    QCOMPARE(TraceRecdFlags, Bit(TIINS));
    Tick(F->CBRecdFilter[6]);  // Devices
    Tick(F->CBRecdFilter[1]);
    QCOMPARE(TraceRecdFlags, Bit(TIDEV));
    // Recording switched on elsewhere shows at the next tick of the timer.
    TraceRecdFlags |= Bit(TIMEM);
    QTRY_VERIFY(F->CBRecdFilter[2]->isChecked());
  }

  void skipAndStopBoxesTakeDigitsOnly() {
    ShowWithPage(10);
    F->EBSkip->setFocus();
    // Puts the cursor behind the initial "0" so that Backspace removes it; otherwise the digits
    // typed next would join it.
    QTest::keyClick(F->EBSkip, Qt::Key_End);
    QTest::keyClick(F->EBSkip, Qt::Key_Backspace);
    QCOMPARE(F->EBSkip->text(), QString());
    QTest::keyClick(F->EBSkip, Qt::Key_1);
    // The count follows every keystroke, without Enter or leaving the box.
    QCOMPARE(SkipCount, 1);
    QTest::keyClick(F->EBSkip, Qt::Key_2);
    QCOMPARE(SkipCount, 12);
    QTest::keyClicks(F->EBSkip, QStringLiteral("x-+ "));
    QTest::keyClick(F->EBSkip, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(F->EBSkip->text(), QStringLiteral("12"));
    QCOMPARE(SkipCount, 12);

    F->EBStop->setFocus();
    QTest::keyClick(F->EBStop, Qt::Key_End);
    for (int I = 0; I < 4; ++I) QTest::keyClick(F->EBStop, Qt::Key_Backspace);
    // Four Backspaces shorten 5000000 to 500. Deleting the leading 5 afterwards leaves "00", which
    // reads as 0.
    QCOMPARE(StopCount, 500);
    QTest::keyClick(F->EBStop, Qt::Key_Home);
    QTest::keyClick(F->EBStop, Qt::Key_Delete);
    QCOMPARE(StopCount, 0);  // Delete types no character and is left alone
  }

  void coloursFollowTheSelectedLinesCategory() {
    Trace(Machine, TIGEN, "general");
    Trace(Machine, TIDEV, "device");
    ShowWithPage(10);
    Click(F->PBDisplay);
    bool Shown = false;
    // Notes a dialog that should not appear, and rejects it so that it cannot stay open and hold
    // up the test.
    QTimer* Watch = test::WhenShown<QColorDialog>([&](QColorDialog* D) {
      Shown = true;
      D->reject();
    });
    Click(F->LAFOColor);  // disabled: no line selected
    QTest::qWait(50);
    QVERIFY(!Shown);
    // This watcher never fired and would otherwise still be waiting, ready to reject the dialog
    // opened on purpose below.
    delete Watch;

    ClickLine(1);
    QVERIFY(F->LAFOColor->isEnabled());
    QVERIFY(F->LABrColor->isEnabled());
    // Set up before the click, so that the answer is already waiting when the dialog opens.
    test::WhenShown<QColorDialog>([](QColorDialog* D) {
      D->setCurrentColor(QColor(255, 0, 0));
      D->accept();
    });
    Click(F->LABrColor);
    // Colours are stored with red in the lowest byte: QColor(255, 0, 0) becomes 0x0000FF, and the
    // blue chosen next becomes 0xFF0000. The other category must keep its white.
    QCOMPARE(TraceColors[TIDEV].CLBrush, 0x0000FFu);
    QCOMPARE(TraceColors[TIGEN].CLBrush, 0xFFFFFFu);
    test::WhenShown<QColorDialog>([](QColorDialog* D) {
      D->setCurrentColor(QColor(0, 0, 255));
      D->accept();
    });
    Click(F->LAFOColor);
    QCOMPARE(TraceColors[TIDEV].CLFont, 0xFF0000u);

    // The line is drawn in its category's colours, selected or not.
    QTest::qWait(20);
    const QRect R = F->LBTraceDisp->visualItemRect(F->LBTraceDisp->item(1));
    TShot Shot(*F->LBTraceDisp->viewport());
    // Samples near the row's top right corner, well clear of the short text, so the pixel shows
    // the fill. Row 1 is still selected, so a selection highlight painted over the category's
    // colour would fail here.
    QCOMPARE(Shot.At(R.right() - 2, R.top() + 1), QColor(255, 0, 0));
    const QRect R0 = F->LBTraceDisp->visualItemRect(F->LBTraceDisp->item(0));
    QCOMPARE(Shot.At(R0.right() - 2, R0.top() + 1), QColor(255, 255, 255));
    QCOMPARE(R.height(), TraceLineHeight);
    // Each row has room for its font's descenders.
    QVERIFY(QFontMetrics(F->LBTraceDisp->font()).height() <= R.height());
  }

  void clearKeepsTheEntriesUnlessClearOnReset() {
    for (int I = 0; I < 30; ++I) Trace(Machine, TIGEN, "entry");
    ShowWithPage(10);
    // Answers the question about saving. Yes writes the file, but while Clear on Reset is off the
    // 30 entries stay and the scroll range remains 30 - 10 + 1 = 21.
    M->Host.Answer = TMsgResult::Yes;
    Click(F->PBClear);
    QCOMPARE(M->Host.Messages, std::vector<std::string>{"Save current trace data?"});
    QVERIFY(FileExists(paths::OutputPath + "/Orvix.TRC"));
    QCOMPARE(F->LALineCount->text(), QStringLiteral("30"));
    QCOMPARE(F->LBTraceDisp->count(), 10);
    QCOMPARE(F->SBPos->maximum(), 21);

    Tick(F->CBResetClear);
    QVERIFY(ClearOnReset);
    Click(F->PBClear);
    QCOMPARE(F->LALineCount->text(), QStringLiteral("0"));
    QCOMPARE(F->LBTraceDisp->count(), 0);
    // An empty log gives a maximum of 1, equal to the minimum, and not the negative number that
    // entries - page + 1 would yield.
    QCOMPARE(F->SBPos->maximum(), 1);
  }

  void saveAndLoad() {
    Trace(Machine, TIGEN, "one");
    Trace(Machine, TIDEV, "two");
    ShowWithPage(10);
    Click(F->PBSave);
    QVERIFY(!Log.Modified);
    const std::vector<std::string> Lines = ReadLines(paths::OutputPath + "/Orvix.TRC");
    // A saved line is the displayed text with a category letter in front, G or D here, so a later
    // load can restore the category.
    QCOMPARE(Lines, (std::vector<std::string>{"G000000 one", "D000001 two"}));

    M->Host.DialogChoices = {paths::OutputPath + "/Orvix.TRC"};
    Click(F->PBLoad);
    QCOMPARE(M->Host.Dialogs.back().FilterIndex, 6);
    // Loading appends: the two entries read from the file join the two already in the log.
    QCOMPARE(F->LALineCount->text(), QStringLiteral("4"));
    Click(F->PBDisplay);
    QCOMPARE(F->LBTraceDisp->count(), 4);

    M->Host.DialogChoices = {M->Temp.File("missing.TRC")};
    Click(F->PBLoad);
    // The failed load reports exactly one message, naming the file, and leaves the four entries as
    // they were. The save and the first load asked nothing.
    QCOMPARE(M->Host.Messages.size(), size_t(1));
    QVERIFY(M->Host.Messages.back().find("missing.TRC") != std::string::npos);
    QCOMPARE(TraceList.size(), size_t(4));
  }

  void theTimerShowsNewEntries() {
    ShowWithPage(6);
    for (int I = 0; I < 12; ++I) Trace(Machine, TIINS, "running");
    QTRY_COMPARE(F->LBTraceDisp->count(), 6);
    QCOMPARE(F->LALineCount->text(), QStringLiteral("12"));
    QCOMPARE(F->LBTraceDisp->currentRow(), 5);  // the last line shown
    QVERIFY(!EntriesAdded);
    QCOMPARE(F->SBPos->maximum(), 7);

    Tick(F->CBAutoDisp);
    QVERIFY(!AutoDisplay);
    Trace(Machine, TIINS, "more");
    // The timer clears EntriesAdded, so waiting for it shows that a tick has handled the new
    // entry. A rebuilt list would now have the maximum 13 - 6 + 1 = 8; it stays at 7 while the
    // line count still moves on.
    QTRY_VERIFY(!EntriesAdded);
    QCOMPARE(F->SBPos->maximum(), 7);  // not rebuilt without Auto Display
    QCOMPARE(F->LALineCount->text(), QStringLiteral("13"));
  }

  void theLogsNotificationsReachTheWindow() {
    for (int I = 0; I < 20; ++I) Trace(Machine, TIGEN, "x");
    ShowWithPage(10);
    ClearOnReset = true;
    ClearTrace(Machine.Log);  // as the processor reset does
    // Nothing was clicked, so the list can be empty only because the log told the window.
    QCOMPARE(F->LBTraceDisp->count(), 0);
    for (int I = 0; I < 3; ++I) Trace(Machine, TIGEN, "y");
    Click(F->PBDisplay);
    ShowLastTrace();
    QCOMPARE(F->LBTraceDisp->count(), 3);
    // Destroys the window early to check that clearing the log works without one. The reset in
    // cleanup then finds a null pointer and does nothing.
    F.reset();
    ClearTrace(Machine.Log);  // no window: nothing to tell
    QVERIFY(TraceList.empty());
  }

  void hideHidesTheWindow() {
    ShowWithPage(10);
    Click(F->PBHide);
    QVERIFY(!F->isVisible());
    QVERIFY(!forms::FormVisible(forms::FITRACE));
  }

  void screenshot() {
    const char* Lines[] = {"Power ON", "Core Size: 32768 words", "01000 +0500 CLA 01010  Clear and Add",
                           "      AC=+000000000012 MQ=000000000000", "01001 -0600 STQ 01011  Store MQ",
                           "Store 01011 000000000000", "Dev   A1 Select for reading"};
    const TTraceID Cats[] = {TIGEN, TIGEN, TIINS, TIREG, TIINS, TIMEM, TIDEV};
    // Six rounds of seven lines make 42 entries, enough to fill the list for the picture.
    for (int R = 0; R < 6; ++R)
      for (int I = 0; I < 7; ++I) Trace(Machine, Cats[I], Lines[I]);
    TraceColors[TIINS].CLBrush = 0xE0FFFF;
    TraceColors[TIREG].CLFont = 0x800000;
    TraceColors[TIDEV].CLBrush = 0xD0F0D0;
    Tick(F->CBRecdFilter[1]);
    Tick(F->CBRecdFilter[6]);
    F->resize(555, 355);
    forms::ShowForm(forms::FITRACE);
    QVERIFY(QTest::qWaitForWindowExposed(F.get()));
    Click(F->PBDisplay);
    QTest::qWait(50);
    test::SaveScreenshot(*F, "trace-window");
  }
};

QTEST_MAIN(TestTraceForm)
#include "test_traceform.moc"
#include "support/TestViews.h"
