// Power Off ends the program's event loop whatever windows the operator has
// shown: each window of the control panel's lists is shown through its box,
// then the control panel's Pwr Off is clicked inside the program's own event
// loop. The windows ignore their close event (they hide instead), so a quit
// that first asks every shown window to close would never end the loop.
#include <QtTest>

#include "DesktopTestSupport.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "tracing/TraceLog.h"
#include "desktop/ui/ButnInd.h"

using namespace orvix;
using namespace orvix::forms;
using namespace orvix::test;

Q_DECLARE_METATYPE(orvix::forms::TFormID)

class TestPowerOff : public QObject {
  Q_OBJECT

  std::unique_ptr<TDesktop> D;

  // Runs the program's event loop with Pwr Off clicked in it; the exit
  // status, or -1 when the loop was still running after ten seconds.
  int PowerOffInTheEventLoop(QWidget* PwrOff) {
    Later(100, [PwrOff] { Click(PwrOff); });
    QTimer Guard;
    Guard.setSingleShot(true);
    QObject::connect(&Guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    Guard.start(10000);
    return QCoreApplication::exec();
  }

  // Shows window FI through its box on the control panel.
  void ShowThroughItsBox(TFormID FI) {
    QCheckBox* Box = D->Control().FormCBList[FI];
    QVERIFY(Box);
    if (!Box->isChecked()) Click(Box);
    QVERIFY(FormVisible(FI));
  }

 private slots:
  void init() {
    D = std::make_unique<TDesktop>();
    D->PowerOn();
    QVERIFY(QTest::qWaitForWindowExposed(&D->Control()));
  }
  void cleanup() { D.reset(); }

  void eachWindowShown_data() {
    QTest::addColumn<TFormID>("Window");
    for (int I = 1; I < FormCount; ++I) QTest::newRow(FormNames[I]) << TFormID(I);
  }
  void eachWindowShown() {
    QFETCH(TFormID, Window);
    ShowThroughItsBox(Window);
    QCOMPARE(PowerOffInTheEventLoop(D->Control().BIPwrOff), 0);
    QVERIFY(D->Control().PoweredOff());
    QVERIFY(FileExists(D->File("Bin/Orvix.INI")));
  }

  void everyWindowShownAndTheConsolesKey() {
    for (int I = 1; I < FormCount; ++I) ShowThroughItsBox(TFormID(I));
    QCOMPARE(PowerOffInTheEventLoop(D->Console().BIPowerOff), 0);
    QVERIFY(D->Control().PoweredOff());
  }

  // With unsaved trace entries Power Off asks first, before any window
  // closes or any tape is detached; Cancel leaves everything as it was.
  void powerOffAsksAboutTheTraceFirstAndCancelKeepsEverything() {
    trace::Trace(Machine, trace::TIGEN, "unsaved");
    D->Host->Answer = TMsgResult::Cancel;
    Click(D->Control().BIPwrOff);
    QCOMPARE(D->Host->Messages, std::vector<std::string>{"Save current trace data?"});
    QVERIFY(!D->Control().PoweredOff());
    QVERIFY(FormVisible(FICONTROL) && D->Control().isVisible());
    QVERIFY(trace::Log.Modified);
    QVERIFY(!D->Control().BIPwrOff->State());
    D->Host->Messages.clear();
    D->Host->Answer = TMsgResult::Yes;
    QCOMPARE(PowerOffInTheEventLoop(D->Control().BIPwrOff), 0);
    QCOMPARE(D->Host->Messages, std::vector<std::string>{"Save current trace data?"});
    QVERIFY(FileExists(paths::OutputFilePath("Orvix.TRC")));
  }

  // The title bars' close: the control panel hides and shows the console;
  // the console then is the last window, and its close asks to power off.
  void closingTheLastControlWindowAsksToPowerOff() {
    D->Control().close();
    QVERIFY(!FormVisible(FICONTROL));
    QVERIFY(FormVisible(FICONSOLE));
    QVERIFY(D->Host->Messages.empty());
    D->Host->Answer = TMsgResult::No;
    D->Console().close();
    QCOMPARE(D->Host->Messages, std::vector<std::string>{ui::TConsoleForm::LastWindowQuestion});
    QVERIFY2(FormVisible(FICONSOLE) && D->Console().isVisible(), "No keeps the console");
    QVERIFY(!D->Control().PoweredOff());
    D->Host->Answer = TMsgResult::Yes;
    Later(100, [this] { D->Console().close(); });
    QTimer Guard;
    Guard.setSingleShot(true);
    QObject::connect(&Guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    Guard.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(D->Control().PoweredOff());
  }

  void closingTheConsoleWithTheControlPanelShownHidesIt() {
    D->Console().close();
    QVERIFY(!FormVisible(FICONSOLE));
    QVERIFY(D->Host->Messages.empty());
  }
};

QTEST_MAIN(TestPowerOff)
#include "test_poweroff.moc"
