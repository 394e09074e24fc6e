// The script dialog window: items drawn as a script sends them, its size,
// the operator's answers through its buttons and clickable items, colours
// and F1.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ScriptWindowsSupport.h"
#include "operator/ControlMessages.h"
#include "operator/FormRegistry.h"
#include "desktop/ui/PanelColor.h"
#include "processor/FCoreView.h"
#include "scripting/ScriptDialogState.h"
#include "scripting/ui/FScriptDisp.h"

using namespace orvix;
using namespace orvix::ui;
using orvix::script::ScriptDialog;

namespace {

// Checks the script dialog from both ends: items sent straight to it as control messages, and
// scripts run on their own thread that wait for an answer. The form turns the items into labels,
// which Texts and LabelOf read back, and a button or a clicked option lets the script go on.
// Scripts store into core as they pass each point, so the tests can tell how far they have got.
// Because the script runs on another thread, its effects are awaited with the QTRY macros.
QStringList Texts(const TScriptForm& F) {
  QStringList L;
  for (const QLabel* Label : F.ItemLabels()) L << Label->text();
  return L;
}

// Needs the exact text and gives the first label that has it, or null if none has. A caller unsure
// of the text must check the result before using it.
TDialogItemLabel* LabelOf(const TScriptForm& F, const QString& Text) {
  for (TDialogItemLabel* L : F.ItemLabels())
    if (L->text() == Text) return L;
  return nullptr;
}

// The colour the window shows at P (window pixels).
QColor PixelAt(QWidget& W, QPoint P) {
  const QImage I = W.grab().toImage();
  // The grabbed image is in device pixels, so the point is scaled to match: at a ratio of 2,
  // window point (497, 3) is image pixel (994, 6).
  return I.pixelColor(P * I.devicePixelRatio());
}

}  // namespace

class TestScriptForm : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TUiMachine> M;
  std::unique_ptr<TScriptForm> Form;

 private slots:
  void init() {
    M = std::make_unique<test::TUiMachine>();
    // The form is built but not shown, as it has to stay hidden until a script displays something.
    Form = std::make_unique<TScriptForm>(Views.Forms, Views.ScriptDialog);
  }
  void cleanup() {
    // The script thread ends while the dialog still answers its messages.
    script::DestroyScriptThread();
    // The form goes before the machine, as it was built on that machine's views.
    Form.reset();
    M.reset();
  }

  void itIsRegisteredHiddenWithItsCaptionAndButtons() {
    QCOMPARE(forms::GetForm(forms::FISCRIPT), static_cast<forms::TFormView*>(Form.get()));
    QVERIFY(!Form->isVisible());
    QCOMPARE(Form->windowTitle(), QStringLiteral("IBM Emulation OCL Script"));
    QCOMPARE(Form->size(), QSize(500, 210));
    QCOMPARE(Form->minimumSize(), QSize(200, 100));
    QVERIFY(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(Form->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(Form->PBContinue->text(), QStringLiteral("C&ontinue"));
    QCOMPARE(Form->PBCancel->text(), QStringLiteral("C&ancel"));
    // Both buttons sit 36 pixels above the bottom, 210 - 36 = 174, and Cancel 89 from the right,
    // 500 - 89 = 411. The sizing tests expect the same distances at other window sizes.
    QCOMPARE(Form->PBContinue->geometry(), QRect(8, 174, 75, 25));
    QCOMPARE(Form->PBCancel->geometry(), QRect(411, 174, 75, 25));
    QVERIFY(Form->PBContinue->isDefault());
  }

  void itSizesItselfForItsWidestLine_data() {
    QTest::addColumn<int>("Chars");
    QTest::addColumn<int>("Width");
    // The width is 6.55 pixels a character plus 20, but at least 320. Twenty characters need 131 +
    // 20 = 151 and get 320; 46 need 301 + 20 = 321, the first length to pass the minimum; 60 need
    // 393 + 20 = 413.
    QTest::newRow("short lines only") << 20 << 320;
    QTest::newRow("46 characters, 301 pixels") << 46 << 321;
    QTest::newRow("a 60-character line") << 60 << 413;
  }
  // Narrow letters, so that the lines fit the 6.55-pixel rule in any font.
  void itSizesItselfForItsWidestLine() {
    QFETCH(int, Chars);
    QFETCH(int, Width);
    // These messages come straight from the test, so no script thread is involved. Clearing comes
    // first, then the items in the order they are to appear, and the show message last.
    msg::EMCMSG(msg::CCDISPCLEAR, 1);
    msg::EMCMSG(msg::CCDISPADDITEM, script::DITEXTLABEL, 0, "Mount the tape");
    msg::EMCMSG(msg::CCDISPADDITEM, script::DIBLANKLINE, 0, "");
    msg::EMCMSG(msg::CCDISPADDITEM, script::DITEXTLABEL, 0, std::string(Chars, 'i'));
    msg::EMCMSG(msg::CCDISPSHOW, 1);
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->width(), Width);
    // Two lines of 16 pixels and a blank line of 20 below the top margin, and
    // 80 for the buttons.
    QCOMPARE(Form->height(), 15 + 16 + 20 + 16 + 80);
    // The blank line takes up height but makes no label, so three items give two labels, the
    // second at 15 + 16 + 20 = 51.
    QCOMPARE(Texts(*Form), (QStringList{"Mount the tape", QString(Chars, 'i')}));
    QCOMPARE(Form->ItemLabels()[0]->pos(), QPoint(15, 15));
    QCOMPARE(Form->ItemLabels()[1]->pos(), QPoint(15, 51));
    // The buttons stay on the bottom edge, Cancel on the right one.
    QCOMPARE(Form->PBContinue->pos(), QPoint(8, Form->height() - 36));
    QCOMPARE(Form->PBCancel->pos(), QPoint(Width - 89, Form->height() - 36));
    QVERIFY(Form->PBCancel->isVisible());
  }

  void aLineDrawnWiderThanTheRuleWidensTheWindowSoNothingIsCutOff() {
    msg::EMCMSG(msg::CCDISPCLEAR, 1);
    msg::EMCMSG(msg::CCDISPADDITEM, script::DICLIKLABEL, 0, std::string(60, 'W'));
    msg::EMCMSG(msg::CCDISPSHOW, 1);
    const QLabel* L = Form->ItemLabels()[0];
    // 393 is 60 characters at 6.55 pixels. If the font draws the line no wider than that, the
    // window has no reason to grow and the case cannot be tested.
    if (L->width() <= 393) QSKIP("this font draws W within 6.55 pixels");
    QCOMPARE(Form->width(), L->x() + L->width() + 5);
    QCOMPARE(Form->PBCancel->pos(), QPoint(Form->width() - 89, Form->height() - 36));
  }

  void aDisplayOnTheScriptThreadShowsItsItemsAndContinueResumes() {
    M->Start("SHOW.EC7",
             "DISPLAY 'Mount the tape,' SPACE 'then press Continue'\n"
             "CORE [100] = 1\n"
             "DISPLAY NOWAIT 'Working...'\n"
             "DISPLAY NOCLEAR 'Done'\n"
             "CORE [100] = 2\n");
    QTRY_VERIFY(Form->isVisible());
    QCOMPARE(Texts(*Form), (QStringList{"Mount the tape,", "then press Continue"}));
    QCOMPARE(Form->ItemLabels()[1]->y(), 15 + 16 + 20);
    QVERIFY(Form->windowTitle().startsWith(QStringLiteral("IBM 7094 Scripter: ")));
    QVERIFY(Form->windowTitle().endsWith(QStringLiteral("SHOW.EC7")));
    QVERIFY(Form->PBContinue->isVisible() && Form->PBCancel->isVisible());
    // Still zero: the script is held at its first DISPLAY and has not reached the store after it.
    QCOMPARE(core::Core[100], 0);

    QTest::mouseClick(Form->PBContinue, Qt::LeftButton);
    // NOWAIT lets the script run on at once, and NOCLEAR adds to the items already there, so both
    // texts stand together while the script waits at the second one.
    QTRY_COMPARE(Texts(*Form), (QStringList{"Working...", "Done"}));
    QTRY_VERIFY(Form->isVisible());
    QCOMPARE(core::Core[100], 1);
    QVERIFY(Form->PBContinue->isVisible());

    QTest::keyClick(Form.get(), Qt::Key_Return);  // Continue is the default button
    QTRY_VERIFY(M->Idle());
    QCOMPARE(core::Core[100], 2);
    QVERIFY(!Form->isVisible());
  }

  void clickingAnOptionSetsSelectIndexAndResumesTheScript_data() {
    QTest::addColumn<QString>("Option");
    QTest::addColumn<int>("Index");
    // The index counts the options and not the lines shown: Yes is the second label but option 1.
    QTest::newRow("first") << "Yes" << 1;
    QTest::newRow("second") << "No" << 2;
  }
  void clickingAnOptionSetsSelectIndexAndResumesTheScript() {
    QFETCH(QString, Option);
    QFETCH(int, Index);
    // Each branch stores its own number, and the EXIT after the first keeps it from running on
    // into the second. If OPTNUM were neither 1 nor 2, core 100 would stay zero and the test would
    // fail.
    M->Start("PICK.EC7",
             "DISPLAY 'Pick one' OPTION 'Yes' OPTION ('No') DISPEND\n"
             "IF OPTNUM = 1 THEN GOTO ONE\n"
             "IF OPTNUM = 2 THEN GOTO TWO\n"
             "EXIT\n"
             ":ONE CORE [100] = 1 EXIT\n"
             ":TWO CORE [100] = 2\n");
    QTRY_VERIFY(Form->isVisible());
    QCOMPARE(Texts(*Form), (QStringList{"Pick one", "Yes", "No"}));
    // A dialog with options is answered by choosing one, so Continue is not offered and Cancel
    // remains.
    QVERIFY(!Form->PBContinue->isVisible());
    QVERIFY(Form->PBCancel->isVisible());
    TDialogItemLabel* L = LabelOf(*Form, Option);
    QVERIFY(L);
    QVERIFY(L->font().bold());
    QVERIFY(!LabelOf(*Form, "Pick one")->font().bold());
    QCOMPARE(L->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(L->palette().color(QPalette::WindowText), PanelColor(script::clNavy));

    QTest::mouseClick(L, Qt::LeftButton);
    QTRY_VERIFY(M->Idle());
    // The script read the chosen number (SelectIndex) as OPTNUM.
    QCOMPARE(core::Core[100], Index);
    QVERIFY(!Form->isVisible());
  }

  void cancelEndsTheWaitingScriptAndShowsTheConsole() {
    M->Start("CALLER.EC7", "EXEC 'WAITER'\nCORE [101] = 1\n");
    M->Write("Files/Scripts/WAITER.EC7", "DISPLAY 'Waiting'\nCORE [100] = 1\n");
    QTRY_VERIFY(Form->isVisible());
    // The console is hidden beforehand, so finding it visible at the end shows that Cancel brought
    // it up.
    QVERIFY(!forms::FormVisible(forms::FICONSOLE));
    QTest::mouseClick(Form->PBCancel, Qt::LeftButton);
    QTRY_VERIFY(M->Idle());
    QVERIFY(!Form->isVisible());
    QVERIFY(forms::FormVisible(forms::FICONSOLE));
    QCOMPARE(core::Core[100], 0);  // the waiting script ended
    QCOMPARE(core::Core[101], 1);  // and the script that EXECed it went on
  }

  void itemsAndBackgroundTakeTheScriptsColours() {
    // The first item is drawn before the colours change and kept by NOCLEAR, so it must stay
    // black. Plain text then takes TCOLOUR and options HCOLOUR, where $008000 is green at 128.
    M->Start("COLOUR.EC7",
             "DISPLAY NOWAIT 'black'\n"
             "BCOLOUR YELLOW TCOLOUR RED HCOLOUR $008000\n"
             "DISPLAY NOCLEAR 'red' OPTION 'green'\n");
    QTRY_VERIFY(Form->ItemLabels().size() == 3 && Form->isVisible());
    QCOMPARE(LabelOf(*Form, "black")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(LabelOf(*Form, "red")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(LabelOf(*Form, "green")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // Three pixels in from the top right corner lies above the 15-pixel top margin, so the point
    // shows background and no label.
    QCOMPARE(PixelAt(*Form, QPoint(Form->width() - 3, 3)), QColor(255, 255, 0));
    // The defaults come back when the next script starts.
    M->Start("PLAIN.EC7", "DISPLAY 'plain'\n");
    QTRY_COMPARE(Texts(*Form), QStringList{"plain"});
    QTRY_VERIFY(Form->isVisible());
    QCOMPARE(PixelAt(*Form, QPoint(Form->width() - 3, 3)), PanelColor(script::clInfoBk));
  }

  void f1ShowsTheConfiguration() {
    forms::ShowForm(forms::FISCRIPT);
    // The key is sent to a button and not to the form, so F1 has to work while a control inside
    // the dialog has the focus.
    QTest::keyClick(Form->PBCancel, Qt::Key_F1);
    QVERIFY(forms::FormVisible(forms::FICONFIG));
  }

  void screenshot() {
    if (test::ScreenshotDir().isEmpty()) QSKIP("ORVIX_SCREENSHOT_DIR not set");
    M->Start("DEMO.EC7",
             "DISPLAY 'Welcome to the Orvix 7094.' SPACE\n"
             "  'Choose a demonstration, or Cancel to have the console to yourself:'\n"
             "  OPTION 'HELLO - a banner page on the printer, from cards'\n"
             "  OPTION 'TABLE - squares, square roots and reciprocals, from cards'\n"
             "  OPTION 'PIDIGITS - a thousand decimals of pi, from tape'\n"
             "  DISPEND\n");
    QTRY_VERIFY(Form->isVisible());
    // The script is still waiting for an answer here; cleanup ends its thread.
    test::SaveScreenshot(*Form, QStringLiteral("script-dialog"));
  }
};

QTEST_MAIN(TestScriptForm)
#include "test_scriptform.moc"
