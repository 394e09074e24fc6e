// The configuration window driven through its controls: the search path
// list with its five buttons, the output folder and the start-up script.
#include <QtTest>
#include <filesystem>
#include <memory>

#include "WindowTestSupport.h"
#include "views/ConfigActions.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "operator/Settings.h"
#include "desktop/ui/ConfigForm.h"

using namespace orvix;
using namespace orvix::ui;

// Checks the configuration window by working its controls with mouse and keys, then comparing what
// the widgets show with the global settings behind them. Each test gets a new machine and a new
// form from init. A test fills in the settings it cares about, calls Show, and queues answers in
// the host's DialogChoices before it presses a button that opens a dialog.
class TestConfigForm : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TWindowMachine> M;
  std::unique_ptr<TConfigForm> F;

  // Opens the window through the form registry, which must already know the form built in init. A
  // failed QVERIFY returns from Show alone; the calling test goes on with the failure recorded.
  void Show() {
    forms::ShowForm(forms::FICONFIG);
    QVERIFY(QTest::qWaitForWindowExposed(F.get()));
  }
  QStringList Listed() const {
    QStringList L;
    for (int I = 0; I < F->LBSearchPaths->count(); ++I) L << F->LBSearchPaths->item(I)->text();
    return L;
  }
  // The enabled buttons as their tags, e.g. "1235".
  QString Enabled() const {
    QString S;
    for (QPushButton* B : F->PBPath)
      if (B->isEnabled()) S += QString::number(B->property("tag").toInt());
    return S;
  }
  // Row must exist. The item's rectangle is in viewport coordinates, so the click goes to the
  // viewport and not to the list itself.
  void ClickEntry(int Row) {
    const QRect R = F->LBSearchPaths->visualItemRect(F->LBSearchPaths->item(Row));
    QTest::mouseClick(F->LBSearchPaths->viewport(), Qt::LeftButton, {}, R.center());
  }
  // Tags count from 1 and the array from 0: tag 4, Move Up, is PBPath[3].
  void Press(int Tag) { QTest::mouseClick(F->PBPath[Tag - 1], Qt::LeftButton); }
  std::string Folder(const std::string& Name) {
    const std::string P = M->Temp.File(Name);
    std::filesystem::create_directories(P);
    return P;
  }

 private slots:
  void init() {
    M = std::make_unique<test::TWindowMachine>();
    // Three entries give a first, a middle and a last row, the cases in which the move buttons
    // differ.
    paths::SearchPaths = {"A", "B", "C"};
    F = std::make_unique<TConfigForm>(Views.Forms, Machine, Views.Config, config::Settings, Views.Editor);
  }
  // The form goes before the machine. Emptying both here also means that the next init does not
  // build new ones while the old still live.
  void cleanup() {
    F.reset();
    M.reset();
  }

  void showsTheSettings() {
    // These are set after the form was built, so showing it has to bring them into the controls.
    paths::OutputPath = "Out";
    config::StartScript = "Demo.EC7";
    config::RunStartScript = false;
    Show();
    QCOMPARE(F->windowTitle(), QStringLiteral("RID 7094 Azedazud - Configuration"));
    QCOMPARE(Listed(), (QStringList{"A", "B", "C"}));
    QCOMPARE(F->LAOutputPath->text(), QStringLiteral("Out"));
    QCOMPARE(F->EBStartScript->text(), QStringLiteral("Demo.EC7"));
    QVERIFY(!F->CBEnaStartScript->isChecked());
    QCOMPARE(F->CBEnaStartScript->text(), QStringLiteral("Enable Starup Script:-"));
    QCOMPARE(F->PBPath[3]->text(), QStringLiteral("Move Up"));
    QCOMPARE(F->PBPath[4]->toolTip(), QStringLiteral("Search the selected path later"));
  }

  void theButtonsKeepTheSelectionAndTheirStates() {
    Show();
    // The selection follows the moved entry. "A" on top leaves out 4 (Move Up), in the middle it
    // has all five, and at the bottom it leaves out 5 (Move Down).
    ClickEntry(0);
    QCOMPARE(Enabled(), QStringLiteral("1235"));
    Press(config::PTMOVEDOWN);
    QCOMPARE(Listed(), (QStringList{"B", "A", "C"}));
    QCOMPARE(F->LBSearchPaths->currentRow(), 1);
    QCOMPARE(Enabled(), QStringLiteral("12345"));
    Press(config::PTMOVEDOWN);
    QCOMPARE(Listed(), (QStringList{"B", "C", "A"}));
    QCOMPARE(F->LBSearchPaths->currentRow(), 2);
    QCOMPARE(Enabled(), QStringLiteral("1234"));
    Press(config::PTMOVEUP);
    QCOMPARE(Listed(), (QStringList{"B", "A", "C"}));
    QCOMPARE(F->LBSearchPaths->currentRow(), 1);

    // Removing the last row moves the selection to the new last one. With the list empty only tag
    // 1, Add, stays enabled.
    ClickEntry(2);
    Press(config::PTREMOVE);
    QCOMPARE(Listed(), (QStringList{"B", "A"}));
    QCOMPARE(F->LBSearchPaths->currentRow(), 1);
    QCOMPARE(Enabled(), QStringLiteral("1234"));
    Press(config::PTREMOVE);
    Press(config::PTREMOVE);
    QVERIFY(Listed().isEmpty());
    QCOMPARE(Enabled(), QStringLiteral("1"));
  }

  void addAndChangeUseTheFolderDialog() {
    Show();
    M->Host.DialogChoices = {Folder("Files/Decks")};
    Press(config::PTADD);
    QCOMPARE(M->Host.Dialogs.size(), size_t(1));
    QVERIFY(M->Host.Dialogs[0].ChooseFolder);
    QCOMPARE(Listed().size(), 4);
    QCOMPARE(Listed().last(), QString::fromStdString(paths::NativeName("../Files/Decks/")));

    ClickEntry(1);
    // One choice for two presses: the first Change uses it, the second finds none left and must
    // leave the entry as it is.
    M->Host.DialogChoices = {Folder("Other")};
    Press(config::PTCHANGE);
    QCOMPARE(Listed()[1], QString::fromStdString(paths::NativeName("../Other/")));
    QCOMPARE(F->LBSearchPaths->currentRow(), 1);
    Press(config::PTCHANGE);  // cancelled
    QCOMPARE(Listed()[1], QString::fromStdString(paths::NativeName("../Other/")));
  }

  void outputFolderAndStartupScript() {
    Show();
    const std::string Out = Folder("Out");
    M->Host.DialogChoices = {Out};
    QTest::mouseClick(F->PBOutputBrowse, Qt::LeftButton);
    // The output folder is kept as the dialog gave it, while search paths are listed relative to
    // "..".
    QCOMPARE(F->LAOutputPath->text(), QString::fromStdString(Out));
    QCOMPARE(paths::OutputPath, Out);

    F->EBStartScript->clear();
    QTest::keyClicks(F->EBStartScript, QStringLiteral("Mine.EC7"));
    QCOMPARE(config::StartScript, std::string("Mine.EC7"));
    // Typing a name has ticked the box, so the single click that follows must clear it.
    QVERIFY(F->CBEnaStartScript->isChecked());
    QTest::mouseClick(F->CBEnaStartScript, Qt::LeftButton);
    QVERIFY(!F->CBEnaStartScript->isChecked());
    QVERIFY(!config::RunStartScript);

    M->Host.DialogChoices = {M->Temp.File("Files/Scripts/Other.EC7")};
    QTest::mouseClick(F->PBScriptBrowse, Qt::LeftButton);
    QCOMPARE(F->EBStartScript->text(), QString::fromStdString(M->Temp.File("Files/Scripts/Other.EC7")));
    // The output folder's dialog was recorded earlier in this test, so the script dialog is the
    // last one.
    QCOMPARE(M->Host.Dialogs.back().FilterIndex, int(config::FGSCR));
  }

  void runScriptTellsOfAMissingScript() {
    Show();
    // Changed after Show: the message must name the script set now.
    config::StartScript = "Missing.EC7";
    config::RunStartScript = true;
    QTest::mouseClick(F->PBRunScript, Qt::LeftButton);
    QCOMPARE(M->Host.Messages, std::vector<std::string>{"Startup script not found:-\rMissing.EC7"});
  }

  void hideHidesTheWindow() {
    Show();
    QTest::mouseClick(F->PBHide, Qt::LeftButton);
    QVERIFY(!F->isVisible());
    QVERIFY(!forms::FormVisible(forms::FICONFIG));
  }

  void screenshot() {
    paths::SearchPaths = {"..\\Files", "..\\Files\\Scripts", "..\\Files\\Cards", "..\\Files\\Tapes"};
    paths::OutputPath = "..\\Output";
    config::StartScript = "OrvDemo.EC7";
    config::RunStartScript = true;
    config::PathSel = 1;
    // Sized before it is shown, so that the picture has the same dimensions on each run.
    F->resize(574, 377);
    Show();
    QTest::qWait(20);
    test::SaveScreenshot(*F, "configuration");
  }
};

QTEST_MAIN(TestConfigForm)
#include "test_configform.moc"
#include "support/TestViews.h"
