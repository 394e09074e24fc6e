// The error panel, which ends the current script, and the splash/about
// panel with its start-up timer.
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "DesktopTestSupport.h"
#include "operator/ControlMessages.h"
#include "operator/ErrorPanel.h"
#include "operator/FormRegistry.h"
#include "desktop/ui/ErrorForm.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"

using namespace orvix;
using namespace orvix::test;

namespace {

struct TSeenPanel {
  QString Head, Message;
  bool Modal = false;
  bool OnTop = false;   // above every window, the control panel included
  bool Inside = false;  // whole on the screen
  int Panels = 0;
};

// Presses OK on every error panel shown from now on, noting the last.
void AnswerPanels(TSeenPanel& Seen) {
  auto* Timer = new QTimer(qApp);
  Timer->setInterval(5);
  QObject::connect(Timer, &QTimer::timeout, [&Seen] {
    auto* P = qobject_cast<ui::TErrorForm*>(QApplication::activeModalWidget());
    if (!P || !P->isVisible()) return;
    Seen.Head = P->PAHead->text();
    Seen.Message = P->LAMesg->text();
    Seen.Modal = P->isModal();
    Seen.OnTop = P->windowFlags() & Qt::WindowStaysOnTopHint;
    Seen.Inside = P->screen()->availableGeometry().contains(P->frameGeometry());
    ++Seen.Panels;
    Click(P->PBOK);
  });
  Timer->start();
}

}  // namespace

class TestErrorPanel : public QObject {
  Q_OBJECT

  std::unique_ptr<TDesktop> D;
  TSeenPanel Seen;

  void Script(const char* Name, const std::string& Text) { D->WriteFile(std::string("Files/Scripts/") + Name, Text); }
  // Runs the script Name until no script is left running.
  bool RunScript(const char* Name) {
    script::ResetAndRunScript(Name, script::TParmList{});
    return UntilScriptsIdle();
  }

 private slots:
  void init() {
    D = std::make_unique<TDesktop>();
    D->PowerOn();
    D->Host->RealErrorPanel = true;
    Seen = {};
    AnswerPanels(Seen);
  }
  void cleanup() {
    for (QTimer* T : qApp->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) delete T;
    D.reset();
  }

  void thePanelsLook() {
    auto* P = static_cast<ui::TErrorForm*>(D->W().ErrorPanel.get());
    QCOMPARE(ui::TErrorForm::Current(), P);
    QCOMPARE(P->windowTitle(), QStringLiteral("Orvix Script or Emulation Error"));
    QCOMPARE(P->size(), QSize(374, 227));
    QVERIFY(P->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(P->palette().color(QPalette::Window), QColor(Qt::red));
    QVERIFY(P->PAHead->font().bold());
    QCOMPARE(P->PAHead->font().pixelSize(), 19);
    QCOMPARE(P->PAHead->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QVERIFY(P->LAMesg->wordWrap());
    QCOMPARE(P->LAMesg->font().family(), QStringLiteral("Arial"));
    QCOMPARE(P->LAMesg->font().pixelSize(), 13);
    QVERIFY(P->PBOK->isDefault());
  }

  void anErrorWithNoScriptShowsThePanelAndChangesNothingElse() {
    core::Core[5] = 7;
    ShowErrorPanel("Control Execution", "Something failed");
    QCOMPARE(Seen.Panels, 1);
    QVERIFY(Seen.Modal);
    QCOMPARE(Seen.Head, QStringLiteral("Control Execution Error"));
    QCOMPARE(Seen.Message, QStringLiteral("Something failed"));
    QCOMPARE(core::Core[5], TWord(7));
    QVERIFY(script::OCLThread->Idle());
  }

  void thePanelEndsTheRunningScript() {
    Script("WAIT.EC7", "DISPLAY 'waiting'\nCORE [1] = 1\n");
    script::ResetAndRunScript("WAIT.EC7", script::TParmList{});
    QVERIFY(RunUntil([] { return forms::FormVisible(forms::FISCRIPT); }));
    QVERIFY(D->Control().PBStopScript->isVisible());
    ShowErrorPanel("I/O operation", "The unit failed");
    QCOMPARE(Seen.Head, QStringLiteral("I/O operation Error"));
    QVERIFY(UntilScriptsIdle());
    QVERIFY(RunUntil([&] { return !D->Control().PBStopScript->isVisible(); }));
    QCOMPARE(core::Core[1], TWord(0));
  }

  void aFailingCommandEndsItsScriptThroughThePanel() {
    // Load Tape with no tape unit fails in the interface: its panel ends the script.
    Script("LOAD.EC7", "CORE [1] = 1\nPRESS LOADTAPE\nCORE [2] = 2\n");
    QVERIFY(RunScript("LOAD.EC7"));
    QCOMPARE(Seen.Head, QStringLiteral("Control Execution Error"));
    QCOMPARE(Seen.Panels, 1);
    QCOMPARE(core::Core[1], TWord(1));  // ran before the failing command
    QCOMPARE(core::Core[2], TWord(0));
  }

  void anErrorInACalledScriptEndsOnlyThatScript() {
    // (An emulator error, such as the failed load above, stops every script:
    // the interpreter runs no command while ErrorFlag is set.)
    Script("OUTER.EC7", "EXEC INNER\nCORE [3] = 3\n");
    Script("INNER.EC7", "CORE [1] = 1\nNOSUCHCOMMAND\nCORE [2] = 2\n");
    QVERIFY(RunScript("OUTER.EC7"));
    QCOMPARE(Seen.Panels, 1);
    QCOMPARE(Seen.Head, QStringLiteral("Script Error"));
    QCOMPARE(core::Core[1], TWord(1));
    QCOMPARE(core::Core[2], TWord(0));
    QCOMPARE(core::Core[3], TWord(3));  // the caller went on after the panel
  }

  // The editor is an ordinary window; a panel raised by a script run from it
  // opens above it and every other window, whole on the screen.
  void anErrorOfAScriptRunFromTheEditorOpensOnTop() {
    forms::ShowForm(forms::FITEXTEDIT);
    QWidget* Ed = D->W().Editor.get();
    QVERIFY(Ed && Ed->isVisible());
    QVERIFY(!(Ed->windowFlags() & Qt::WindowStaysOnTopHint));
    Script("BAD.EC7", "NOSUCHCOMMAND\n");
    QVERIFY(RunScript("BAD.EC7"));
    QCOMPARE(Seen.Panels, 1);
    QVERIFY(Seen.OnTop);
    QVERIFY(Seen.Inside);
  }

  void aScriptErrorIsShownUnderScript() {
    Script("BAD.EC7", "NOSUCHCOMMAND\n");
    QVERIFY(RunScript("BAD.EC7"));
    QCOMPARE(Seen.Head, QStringLiteral("Script Error"));
    QVERIFY(Seen.Message.startsWith(QStringLiteral("Error in line 1 of ")));
  }

  void theSplashShowsTheReleaseAndHidesAfterTwoSeconds() {
    ui::TSplashForm& S = D->Splash();
    QCOMPARE(S.size(), QSize(435, 245));
    QVERIFY(S.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(S.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(S.LAVersion->text(), QStringLiteral("3.3B"));
    const QDate Built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    QCOMPARE(S.LACreateDate->text(), QLocale::c().toString(Built, QStringLiteral("dd MMM yyyy")));
    QCOMPARE(S.PBClose->text(), QStringLiteral("&Close"));
    for (QLabel* L : {S.LAWebPage, S.LAEmail}) QCOMPARE(L->cursor().shape(), Qt::PointingHandCursor);
    S.ShowAtFormHorPosn(&D->Console());
    QCOMPARE(S.x() + S.width() / 2, D->Console().x() + D->Console().width() / 2);
    QVERIFY(S.isVisible());
    QVERIFY(S.PBClose->isVisible());  // the trace window exists
    QVERIFY(RunUntil([&] { return !S.isVisible(); }, 3000));
    QVERIFY(!S.Timing());
  }

  void aboutAfterStartUpStaysUntilClose() {
    ui::TSplashForm& S = D->Splash();
    QVERIFY(RunUntil([&] { return !S.Timing(); }, 3000));
    Click(D->Control().PBAbout);
    QVERIFY(S.isVisible());
    QTest::qWait(2200);
    QVERIFY(S.isVisible());
    Click(S.PBClose);
    QVERIFY(!S.isVisible());
  }
};

QTEST_MAIN(TestErrorPanel)
#include "test_errorpanel.moc"
