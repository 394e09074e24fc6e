// The script editor window: its controls, files restored from the settings
// file, New, Open, Save As and Close through its buttons, Run with AutoSave
// and Hide on Run, the ruler and the line numbers.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>
#include <memory>

#include "ScriptWindowsSupport.h"
#include "operator/FormRegistry.h"
#include "base/Hooks.h"
#include "operator/Settings.h"
#include "desktop/ui/PanelColor.h"
#include "processor/FCoreView.h"
#include "scripting/EditorRuler.h"
#include "scripting/ui/FScriptDisp.h"
#include "scripting/ui/FTextEditor.h"
#include "scripting/ui/NamedTabMemo.h"

using namespace orvix;
using namespace orvix::ui;
using orvix::editor::TextEditor;

namespace {

// Works the script editor window through its buttons, tabs and keys, and checks the files it
// writes, the questions it asks and the scripts it starts. A test puts a file in the temporary
// scripts folder and queues its path in Host.Choices, from which the next file dialog is answered;
// Host.Answer replies to questions, and Host.Questions and Host.Dialogs record what was asked.
// Scripts run beside the test, so their effects are waited for with QTRY_VERIFY and then read from
// core memory. The script thread, the two windows and the machine are taken down in that order
// after each test.
QStringList TabTexts(const QTabWidget& P) {
  QStringList L;
  for (int I = 0; I < P.count(); ++I) L << P.tabText(I);
  return L;
}

// The Base colour is the memo's background, by which the editor tells a script from plain text.
QColor MemoColour(const TNamedTabMemo* M) { return M->palette().color(QPalette::Base); }

void ClickTab(QTabWidget& P, int I) {
  // Goes through the tab bar, as the operator does, so the signals of a real tab change are sent.
  QTest::mouseClick(P.tabBar(), Qt::LeftButton, {}, P.tabBar()->tabRect(I).center());
}

// Ticks or unticks a check box with the mouse.
void SetBox(QCheckBox* B, bool On) {
  // The click goes to the tick box at the left edge. The middle of a check box wider than its
  // caption can lie outside the part that takes clicks.
  if (B->isChecked() != On) QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(6, B->height() / 2));
  // Catches a click that missed, which would otherwise show up later as a puzzling failure.
  QCOMPARE(B->isChecked(), On);
}

}  // namespace

class TestTextEditor : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TUiMachine> M;
  std::unique_ptr<TTextEditForm> Ed;
  // A script's DISPLAY appears in this window and waits there for Continue.
  std::unique_ptr<TScriptForm> Dialog;

  // The editor with Name (in the scripts folder) open, shown.
  void OpenShown(const std::string& Name, const std::string& Text) {
    M->Write("Files/Scripts/" + Name, Text);
    // The choice must be queued before Open is clicked, because the click asks for a file name
    // straight away.
    M->Host.Choices.push_back(M->Temp.File("Files/Scripts/" + Name));
    forms::ShowForm(forms::FITEXTEDIT);
    QTest::mouseClick(Ed->PBOpen, Qt::LeftButton);
    // Opening makes the new tab the current one. The tests rely on this when they use CurrentMemo.
    QCOMPARE(Ed->PGEditors->tabText(Ed->PGEditors->currentIndex()), QString::fromStdString(Name));
  }

 private slots:
  void init() {
    M = std::make_unique<test::TUiMachine>();
    Ed = std::make_unique<TTextEditForm>(Views.Forms, Views.Editor);
    Dialog = std::make_unique<TScriptForm>(Views.Forms, Views.ScriptDialog);
  }
  void cleanup() {
    // The thread goes first, since a script still running could use the windows and the machine
    // destroyed after it.
    script::DestroyScriptThread();
    Dialog.reset();
    Ed.reset();
    M.reset();
  }

  void itStartsHiddenWithItsControls() {
    // The constructor has entered the form in the registry, so ShowForm can find it by its number
    // although it is still hidden.
    QCOMPARE(forms::GetForm(forms::FITEXTEDIT), static_cast<forms::TFormView*>(Ed.get()));
    QVERIFY(!Ed->isVisible());
    QCOMPARE(Ed->windowTitle(), QStringLiteral("Orvix Emulatior Text Editor"));
    QCOMPARE(Ed->minimumSize(), QSize(300, 200));
    QVERIFY2(!(Ed->windowFlags() & Qt::WindowStaysOnTopHint), "only the control panel stays on top");
    const struct {
      QPushButton* B;
      const char* Caption;
      const char* Hint;
      // The state with no tab open: what needs a file is off, while New, Open and Hide work.
      bool Enabled;
    } Buttons[] = {
        {Ed->PBNew, "&New", "Create new edit (script) file", true},
        {Ed->PBOpen, "&Open", "Open an existing text file for editing", true},
        {Ed->PBClose, "&Close", "Close editor tab", false},
        {Ed->PBSaveAs, "Save&As", "Save changes made to file", false},
        {Ed->PBSave, "&Save", "Save changes made to file", false},
        {Ed->PBRun, "&Run", "Run thist script file (if it's *.EC7)", false},
        {Ed->PBHide, "&Hide", "Close editor window", true},
    };
    for (const auto& B : Buttons) {
      QCOMPARE(B.B->text(), QString::fromUtf8(B.Caption));
      QCOMPARE(B.B->toolTip(), QString::fromUtf8(B.Hint));
      QCOMPARE(B.B->isEnabled(), B.Enabled);
    }
    QVERIFY(Ed->PBHelp->isHidden() && !Ed->PBHelp->isEnabled());
    QVERIFY(Ed->CBHideOnRun->isChecked());
    QVERIFY(!Ed->CBAutoSave->isChecked() && !Ed->CBRuler->isChecked() && !Ed->CBLineNums->isChecked());
    QVERIFY(Ed->PARuler->isHidden() && Ed->PALNums->isHidden());
    QCOMPARE(Ed->Label3->text().toStdString(), editor::RulerScale());
    QCOMPARE(Ed->Label4->text().toStdString(), editor::RulerDigits());
  }

  void theSettingsFileRestoresFile1ButNotAMissingFile2() {
    // ONE.EC7 is named without a folder in the settings and has to be found through SearchPath1.
    // The other file is given by a relative path with backslashes.
    M->Write("Files/Scripts/ONE.EC7", "CORE [100] = 1\r\n");
    M->Write("Files/Scripts/three.ec7", "* not a script\r\n");
    M->Write("Bin/Orvix.INI",
             "[Operation]\r\nSearchPath1=" + M->Temp.File("Files/Scripts") +
                 "\r\nRunStartUpScript=0\r\n"
                 "[EditFiles]\r\nFile1=ONE.EC7\r\nFile2=MISSING.EC7\r\nFile3=..\\Files\\Scripts\\three.ec7\r\n"
                 "Current=1\r\n");
    // Reads the settings and opens the files they list, so the settings file has to be written
    // before this call.
    config::Initialize();
    // The missing File2 leaves no empty tab, and File3 moves up to second place.
    QCOMPARE(TabTexts(*Ed->PGEditors), (QStringList{"ONE.EC7", "three.ec7"}));
    // Current counts from 0, so 1 is the second tab.
    QCOMPARE(Ed->PGEditors->currentIndex(), 1);
    // The line end that closes the file's last line does not become an empty line in the memo.
    QCOMPARE(Ed->CurrentMemo()->toPlainText(), QStringLiteral("* not a script"));
    // Only an upper-case .EC7 is a script: pale blue, and no Run.
    QCOMPARE(MemoColour(Ed->CurrentMemo()), PanelColor(editor::TextMemoColour));
    QVERIFY(!Ed->PBRun->isEnabled());
    QVERIFY(Ed->windowTitle().startsWith(QStringLiteral("Orvix Emulatior Text Editor - ")));
    QVERIFY(Ed->windowTitle().endsWith(QStringLiteral("three.ec7")));

    ClickTab(*Ed->PGEditors, 0);
    QCOMPARE(Ed->PGEditors->currentIndex(), 0);
    QCOMPARE(MemoColour(Ed->CurrentMemo()), PanelColor(editor::ScriptMemoColour));
    QVERIFY(Ed->PBRun->isEnabled());
    QVERIFY(Ed->windowTitle().endsWith(QStringLiteral("ONE.EC7")));
    QVERIFY(!Ed->PBSave->isEnabled());
    // The missing file was passed over without troubling the operator.
    QVERIFY(M->Host.Questions.empty());

    // Power Off writes them back in tab order.
    config::SaveConfigData();
    // Reads the file again from disk, so the checks see what was really written.
    TIniFile Ini(config::IniFileName);
    Ini.Load();
    QVERIFY(Ini.ReadString("EditFiles", "File1", "").ends_with("ONE.EC7"));
    QVERIFY(Ini.ReadString("EditFiles", "File2", "").ends_with("three.ec7"));
    // The file listed three names before. With two tabs left, the old third entry has to be
    // removed, or it would be opened at the next start.
    QVERIFY(!Ini.ValueExists("EditFiles", "File3"));
    // The tab clicked above is saved as the current one.
    QCOMPARE(Ini.ReadInteger("EditFiles", "Current", -1), 0);
  }

  void newSaveAsAndCloseThroughTheButtons() {
    forms::ShowForm(forms::FITEXTEDIT);
    QTest::mouseClick(Ed->PBNew, Qt::LeftButton);
    QCOMPARE(TabTexts(*Ed->PGEditors), QStringList{"Untitled.EC7"});
    QCOMPARE(Ed->PGEditors->currentWidget()->objectName(), QStringLiteral("TS0"));
    QCOMPARE(MemoColour(Ed->CurrentMemo()), PanelColor(editor::ScriptMemoColour));
    // A new tab can be closed or saved under a name, but Save stays off until something is typed.
    QVERIFY(Ed->PBClose->isEnabled() && Ed->PBSaveAs->isEnabled() && !Ed->PBSave->isEnabled());

    QTest::keyClicks(Ed->CurrentMemo(), "CORE [100] = 5");
    QVERIFY(Ed->PBSave->isEnabled());
    M->Host.Choices.push_back(M->Temp.File("Files/Scripts/NEW.EC7"));
    QTest::mouseClick(Ed->PBSaveAs, Qt::LeftButton);
    // The typed text has no line end; saving adds one, in the CR LF form.
    QCOMPARE(M->Read("Files/Scripts/NEW.EC7"), std::string("CORE [100] = 5\r\n"));
    QCOMPARE(TabTexts(*Ed->PGEditors), QStringList{"NEW.EC7"});
    QVERIFY(!Ed->PBSave->isEnabled());
    // The dialog gave a full path, but the tab keeps it relative, with the separators of the
    // platform.
    QCOMPARE(TextEditor.Tabs[0].FileName, paths::NativeName("../Files/Scripts/NEW.EC7"));

    QTest::mouseClick(Ed->PBClose, Qt::LeftButton);
    QCOMPARE(Ed->PGEditors->count(), 0);
    QVERIFY(!Ed->PBClose->isEnabled() && !Ed->PBRun->isEnabled());
    // With the last tab gone the title loses its file name.
    QCOMPARE(Ed->windowTitle(), QStringLiteral("Orvix Emulatior Text Editor"));

    QTest::mouseClick(Ed->PBHide, Qt::LeftButton);
    QVERIFY(!Ed->isVisible());
    // Hide has to change both the widget and the registry.
    QVERIFY(!forms::FormVisible(forms::FITEXTEDIT));
  }

  // Ctrl+S in the memo: an opened file is written at once, a new one asks
  // for its name, and an unchanged one is left alone, as with Save.
  void ctrlSSavesAsTheSaveButtonDoes() {
    OpenShown("KEYS.EC7", "CORE [100] = 1\n");
    // Key shortcuts depend on the active window and the focus, so the window must be on screen
    // before keys are sent.
    QVERIFY(QTest::qWaitForWindowExposed(Ed.get()));
    Ed->CurrentMemo()->setFocus();
    Ed->CurrentMemo()->selectAll();
    QTest::keyClicks(Ed->CurrentMemo(), "CORE [100] = 4");
    QTest::keyClick(Ed->CurrentMemo(), Qt::Key_S, Qt::ControlModifier);
    // The file was written with a bare LF; a save turns it into CR LF.
    QCOMPARE(M->Read("Files/Scripts/KEYS.EC7"), std::string("CORE [100] = 4\r\n"));
    QVERIFY(!Ed->PBSave->isEnabled());
    QCOMPARE(M->Host.Dialogs.size(), size_t(1));  // the open dialog only

    // Changes the file behind the editor's back. The memo is unmodified, so Ctrl+S must not write,
    // and this text would be lost if it did.
    M->Write("Files/Scripts/KEYS.EC7", "changed elsewhere\r\n");
    QTest::keyClick(Ed->CurrentMemo(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(M->Read("Files/Scripts/KEYS.EC7"), std::string("changed elsewhere\r\n"));

    QTest::mouseClick(Ed->PBNew, Qt::LeftButton);
    Ed->CurrentMemo()->setFocus();
    QTest::keyClicks(Ed->CurrentMemo(), "CORE [100] = 6");
    // The new tab has no file yet, so Ctrl+S will open a dialog, and its answer has to be waiting.
    M->Host.Choices.push_back(M->Temp.File("Files/Scripts/TYPED.EC7"));
    QTest::keyClick(Ed->CurrentMemo(), Qt::Key_S, Qt::ControlModifier);
    // The dialog for opening KEYS.EC7 and the one for naming the new file. Neither of the first
    // two uses of Ctrl+S added one.
    QCOMPARE(M->Host.Dialogs.size(), size_t(2));
    QVERIFY(M->Host.Dialogs.back().Save);
    QCOMPARE(M->Read("Files/Scripts/TYPED.EC7"), std::string("CORE [100] = 6\r\n"));
    QCOMPARE(TabTexts(*Ed->PGEditors), (QStringList{"KEYS.EC7", "TYPED.EC7"}));
  }

  void runStartsTheScriptAndHideOnRunHidesTheEditorMeanwhile() {
    // DISPLAY holds the script until Continue is clicked, which gives the test time to look at the
    // editor while the script is running.
    OpenShown("RUN.EC7", "DISPLAY 'Running'\nCORE [100] = 3\n");
    QVERIFY(Ed->PBRun->isEnabled());
    QTest::mouseClick(Ed->PBRun, Qt::LeftButton);
    // The script has its own thread, so the dialog comes up some time after the click; QTRY_VERIFY
    // keeps the event loop going until it does.
    QTRY_VERIFY(Dialog->isVisible());
    QVERIFY(!Ed->isVisible());
    QCOMPARE(Ed->windowTitle(), QStringLiteral("RID 7094 Azedazud - RUN.EC7"));
    QTest::mouseClick(Dialog->PBContinue, Qt::LeftButton);
    QTRY_VERIFY(M->Idle());
    // Read only once the machine is idle, when the assignment after DISPLAY has been carried out.
    QCOMPARE(core::Core[100], 3);
    // The editor comes back by itself when the script has ended.
    QTRY_VERIFY(Ed->isVisible());

    // Without Hide on Run the editor stays.
    SetBox(Ed->CBHideOnRun, false);
    QTest::mouseClick(Ed->PBRun, Qt::LeftButton);
    QTRY_VERIFY(Dialog->isVisible());
    // The dialog is already up here, so the script is running and the editor would have been
    // hidden by now.
    QVERIFY(Ed->isVisible());
    QTest::mouseClick(Dialog->PBContinue, Qt::LeftButton);
    QTRY_VERIFY(M->Idle());
  }

  void runOfAModifiedFileSavesFirst_data() {
    QTest::addColumn<bool>("AutoSave");
    // Kept as int because a test data column needs a type known to Qt's meta type system.
    QTest::addColumn<int>("Answer");
    // Asked tells whether a question is expected, and Value what core memory holds after the run:
    // 7 for the typed text, 1 for the text on disk.
    QTest::addColumn<bool>("Asked");
    QTest::addColumn<int>("Value");
    // The answer stands at No, so the save in this row can only come from AutoSave.
    QTest::newRow("AutoSave saves without asking") << true << int(TMsgResult::No) << false << 7;
    QTest::newRow("the operator says Yes") << false << int(TMsgResult::Yes) << true << 7;
    QTest::newRow("the operator says No: the file on disk runs") << false << int(TMsgResult::No) << true << 1;
  }
  void runOfAModifiedFileSavesFirst() {
    QFETCH(bool, AutoSave);
    QFETCH(int, Answer);
    QFETCH(bool, Asked);
    QFETCH(int, Value);
    // The file on disk sets 1 and the memo will set 7, so the value in core shows which of the two
    // was run.
    OpenShown("AUTO.EC7", "CORE [100] = 1\n");
    SetBox(Ed->CBAutoSave, AutoSave);
    Ed->CurrentMemo()->selectAll();
    QTest::keyClicks(Ed->CurrentMemo(), "CORE [100] = 7");
    QVERIFY(Ed->PBSave->isEnabled());
    M->Host.Answer = TMsgResult(Answer);
    QTest::mouseClick(Ed->PBRun, Qt::LeftButton);
    QTRY_VERIFY(M->Idle());
    QCOMPARE(core::Core[100], Value);
    // The whole list is compared, so a question too many fails as well as a missing one.
    QCOMPARE(M->Host.Questions, Asked ? std::vector<std::string>{"Save \"AUTO.EC7\"?"} : std::vector<std::string>{});
    // A saved file ends in CR LF. After No the file keeps its bare LF, which shows that it was not
    // written at all.
    QCOMPARE(M->Read("Files/Scripts/AUTO.EC7"), std::string(Value == 7 ? "CORE [100] = 7\r\n" : "CORE [100] = 1\n"));
    // After No the memo still differs from the file, so Save stays on.
    QCOMPARE(Ed->PBSave->isEnabled(), Value != 7);
  }

  void powerOffOffersToSaveTheTypedText() {
    OpenShown("KEEP.EC7", "CORE [100] = 1\n");
    Ed->CurrentMemo()->selectAll();
    QTest::keyClicks(Ed->CurrentMemo(), "CORE [100] = 2");
    M->Host.Answer = TMsgResult::Yes;
    Hooks().SaveModifiedFiles();  // Power Off's step for the editor
    // One question for the one modified file, naming it.
    QCOMPARE(M->Host.Questions, std::vector<std::string>{"Save \"KEEP.EC7\"?"});
    QCOMPARE(M->Read("Files/Scripts/KEEP.EC7"), std::string("CORE [100] = 2\r\n"));
  }

  void runOfAMissingFileIsReported() {
    forms::ShowForm(forms::FITEXTEDIT);
    QTest::mouseClick(Ed->PBNew, Qt::LeftButton);  // never saved: no file
    M->Host.Answer = TMsgResult::No;
    QTest::mouseClick(Ed->PBRun, Qt::LeftButton);
    // Nothing was typed, so no question about saving comes first. The one question is about the
    // file that is not there.
    QCOMPARE(M->Host.Questions.size(), size_t(1));
    QVERIFY(QString::fromStdString(M->Host.Questions.front()).startsWith(QStringLiteral("Scipt file not found: \"")));
    // No script was started.
    QVERIFY(M->Idle());
  }

  void lineNumbersFollowTheMemosScrolling() {
    std::string Text;
    // 200 lines are far more than the window can show, so the memo has something to scroll.
    for (int I = 1; I <= 200; ++I) Text += "* line " + std::to_string(I) + "\n";
    OpenShown("LONG.TXT", Text);
    QVERIFY(QTest::qWaitForWindowExposed(Ed.get()));
    SetBox(Ed->CBLineNums, true);
    QVERIFY(Ed->PALNums->isVisible());
    QCOMPARE(Ed->PALNums->width(), 40);
    QCOMPARE(Ed->LBLNums->item(0)->text(), QStringLiteral("1"));
    // Items count from 0 and the numbers from 1.
    QCOMPARE(Ed->LBLNums->item(199)->text(), QStringLiteral("200"));
    TNamedTabMemo* Memo = Ed->CurrentMemo();

    // The number beside the memo's top line is that line's number, level with it.
    auto CheckLevel = [&] {
      // FirstLine counts from 0, hence the 1 added below.
      const int First = Memo->FirstLine();
      // The memo and the number list are different widgets with their own coordinates, so both
      // positions are turned into those of the window before they are compared.
      const QPoint LineTop = Memo->viewport()->mapTo(Ed.get(), QPoint(0, Memo->FirstLineTop()));
      // Two pixels below the line's top edge, so that the point falls inside the item and not on
      // the border with the one above.
      const QPoint InList = Ed->LBLNums->viewport()->mapFrom(Ed.get(), QPoint(20, LineTop.y() + 2));
      const QListWidgetItem* It = Ed->LBLNums->itemAt(InList);
      QVERIFY(It);
      QCOMPARE(It->text(), QString::number(First + 1));
      const int ItemTop = Ed->LBLNums->viewport()->mapTo(Ed.get(), Ed->LBLNums->visualItemRect(It).topLeft()).y();
      // One pixel of difference is allowed between the two rows, and both positions are printed on
      // failure.
      QVERIFY2(std::abs(ItemTop - LineTop.y()) <= 1, qPrintable(QStringLiteral("%1 %2").arg(ItemTop).arg(LineTop.y())));
    };
    CheckLevel();
    Memo->verticalScrollBar()->setValue(50);
    // The scroll bar counts in lines, so the value 50 puts line index 50 at the top.
    QCOMPARE(Memo->FirstLine(), 50);
    CheckLevel();
    // Going to the end of the text scrolls the memo by way of the cursor, and the numbers must
    // follow this too.
    QTest::keyClick(Memo, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(Memo->verticalScrollBar()->value() > 100);
    CheckLevel();
    // A new line adds its number.
    QTest::keyClick(Memo, Qt::Key_Return);
    QTest::keyClicks(Memo, "* one more");
    // The typed line is the 201st, so it is item 200.
    QCOMPARE(Ed->LBLNums->item(200)->text(), QStringLiteral("201"));
    CheckLevel();

    SetBox(Ed->CBLineNums, false);
    QVERIFY(!Ed->PALNums->isVisible());
  }

  void theRulerMarksTheColumnUnderTheMouse() {
    OpenShown("RULE.TXT", "ABCDEFGHIJ\n");
    QVERIFY(QTest::qWaitForWindowExposed(Ed.get()));
    SetBox(Ed->CBRuler, true);
    TNamedTabMemo* Memo = Ed->CurrentMemo();
    // The ruler is a child of the page that is showing, and moves from page to page.
    QCOMPARE(Ed->PARuler->parentWidget(), Ed->PGEditors->currentWidget());
    QVERIFY(Ed->PARuler->isVisible());
    QCOMPARE(Ed->PARuler->height(), 29);
    // The ruler's digits stand over the memo's columns.
    const int Char = Memo->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The fifth column begins four character widths from the left. All digits of the fixed pitch
    // font are as wide as the 0 measured above.
    const int Column5 = Ed->Label4->mapTo(Ed.get(), QPoint(4 * Char, 0)).x();
    QTextCursor Fifth(Memo->document());
    // Position 4 is in front of the fifth character, the E, so the cursor's left edge marks where
    // column 5 begins.
    Fifth.setPosition(4);
    const QRect E = Memo->cursorRect(Fifth);
    QVERIFY2(std::abs(Memo->viewport()->mapTo(Ed.get(), E.topLeft()).x() - Column5) <= 1,
             qPrintable(QString::number(Column5)));

    // Turns the window coordinate into one of the ruler and adds half a character, so the mouse
    // stands in the middle of column 5.
    const QPoint At(Column5 - Ed->PARuler->mapTo(Ed.get(), QPoint(0, 0)).x() + Char / 2, 10);
    // The event is built by hand and sent directly, so the result does not depend on where the
    // real mouse pointer is.
    QMouseEvent Move(QEvent::MouseMove, At, Ed->PARuler->mapToGlobal(At), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Ed->PARuler, &Move);
    const int X = Memo->RuleX();
    // RuleX is measured in the memo's viewport. Back in window coordinates it must be the place
    // where the mouse stood over the ruler.
    QCOMPARE(Memo->viewport()->mapTo(Ed.get(), QPoint(X, 0)).x(), Column5 + Char / 2);
    const QImage Shot = Memo->viewport()->grab().toImage();
    // The grabbed image is in device pixels, so the height is divided by the pixel ratio and the
    // point multiplied by it. Two pixels above the bottom there is no text to cover the line.
    QCOMPARE(Shot.pixelColor(QPoint(X, Shot.height() / Shot.devicePixelRatio() - 2) * Shot.devicePixelRatio()),
             PanelColor(editor::RulePenColour));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Ed->PARuler, &Leave);
    // With the mouse gone from the ruler there is no line to draw, which is kept as -1.
    QCOMPARE(Memo->RuleX(), -1);

    // On another page the ruler goes with it.
    QTest::mouseClick(Ed->PBNew, Qt::LeftButton);
    QCOMPARE(Ed->PARuler->parentWidget(), Ed->PGEditors->currentWidget());
    QTest::mouseClick(Ed->PBClose, Qt::LeftButton);
    // Qt deletes child widgets with their parent, so the ruler has to be moved to the remaining
    // page before the closed one is destroyed.
    QCOMPARE(Ed->PARuler->parentWidget(), Ed->PGEditors->currentWidget());
    SetBox(Ed->CBRuler, false);
    QVERIFY(!Ed->PARuler->isVisible());
  }

  void screenshot() {
    // Without a folder for pictures there is nothing to do, and the test counts as skipped, not as
    // passed.
    if (test::ScreenshotDir().isEmpty()) QSKIP("ORVIX_SCREENSHOT_DIR not set");
    M->Write("Files/Scripts/NOTES.TXT", "Notes\n");
    OpenShown("HELLO.EC7", ReadWholeFile(ORVIX_SOURCE_DIR "/Files/Scripts/HELLO.EC7"));
    M->Host.Choices.push_back(M->Temp.File("Files/Scripts/NOTES.TXT"));
    QTest::mouseClick(Ed->PBOpen, Qt::LeftButton);
    // Opening NOTES.TXT brought its tab to the front. This returns to the script, which is the
    // page wanted in the picture.
    ClickTab(*Ed->PGEditors, 0);
    Ed->resize(670, 306);
    SetBox(Ed->CBRuler, true);
    SetBox(Ed->CBLineNums, true);
    // An unexposed window may not have been laid out yet.
    QVERIFY(QTest::qWaitForWindowExposed(Ed.get()));
    QTest::qWait(50);  // the lists lay their items out
    test::SaveScreenshot(*Ed, QStringLiteral("script-editor"));
  }
};

// Creates the application object the widgets need and runs the slots above; a slot whose name ends
// in _data feeds its rows to the test of the same name.
QTEST_MAIN(TestTextEditor)
#include "test_texteditor.moc"
