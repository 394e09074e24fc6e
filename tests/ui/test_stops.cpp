// The process stops window: each group set up by a click on any of its
// controls, and the stops it sets acting on a run started from the console.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "DesktopTestSupport.h"
#include "desktop/ui/ButnInd.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "tracing/TraceLog.h"
#include "tracing/ui/TraceForm.h"

using namespace orvix;
using namespace orvix::test;
using namespace orvix::stops;

class TestStops : public QObject {
  Q_OBJECT

  std::unique_ptr<TDesktop> D;
  ui::TStopsForm* S = nullptr;

  void Type(QLineEdit* E, const char* Text) {
    E->clear();
    QTest::keyClicks(E, QString::fromLatin1(Text));
  }

  // A store stop at 200 with Choice (Stop or Trace) set up by typing and a
  // click, then STZ 200; HPR run from the console.
  void RunStoreToTwoHundred(QRadioButton* Choice) {
    core::Core[0100] = Inst(0600, 0200);
    core::Core[0101] = Inst(0420);
    Type(S->EBAlterAddr, "200");
    Click(Choice);
    cpu::SetIC(0100, TCNONE);
    Click(D->Console().BIStart);
  }

 private slots:
  void init() {
    D = std::make_unique<TDesktop>();
    D->PowerOn();
    S = &D->Stops();
    forms::ShowForm(forms::FISTOPS);
  }
  void cleanup() { D.reset(); }

  void captionGroupsAndStart() {
    QCOMPARE(S->windowTitle(), QStringLiteral("RID 7094 Azedazud - Process Stops and Tracing"));
    QStringList Groups, Labels;
    for (QGroupBox* G : S->findChildren<QGroupBox*>()) Groups << G->title();
    for (QLabel* L : S->findChildren<QLabel*>()) Labels << L->text();
    QCOMPARE(Groups, (QStringList{"Instruction Fetch Stop", "Store to Address Stop"}));
    QCOMPARE(Labels, (QStringList{"On instruction fetch from:", "On Store to location:"}));
    for (QCheckBox* B : {S->CBFetchEnab, S->CBAlterEnab}) {
      QCOMPARE(B->text(), QStringLiteral("Enabled"));
      QVERIFY(!B->isChecked());
    }
    QVERIFY(S->RBFetchTrace->isChecked() && S->RBAlterTrace->isChecked());
    QCOMPARE(S->RBFetchStop->text(), QStringLiteral("Stop"));
    QCOMPARE(S->RBAlterTrace->text(), QStringLiteral("Trace"));
    QCOMPARE(FetchStopAddr, uint16_t(NoAddr));
    QCOMPARE(AlterStopAddr, uint16_t(NoAddr));
  }

  void typingAnAddressAndClickingStopEnablesTheFetchStop() {
    Type(S->EBFetchAddr, "1449");  // 9 is not an octal digit
    QCOMPARE(S->EBFetchAddr->text(), QStringLiteral("144"));
    Click(S->RBFetchStop);
    QVERIFY(S->CBFetchEnab->isChecked());
    QCOMPARE(FetchStopAddr, uint16_t(0144));
    QVERIFY(FetchStopStop);
    QVERIFY(!FetchStopTrace);
    Click(S->CBFetchEnab);  // unticked: off
    QVERIFY(!S->CBFetchEnab->isChecked());
    QCOMPARE(FetchStopAddr, uint16_t(NoAddr));
    QCOMPARE(AlterStopAddr, uint16_t(NoAddr));  // the other group is untouched
  }

  void anEmptyAddressWatchesZeroAndEveryClickRestartsTheCount() {
    Click(S->CBFetchEnab);
    QCOMPARE(FetchStopAddr, uint16_t(0));
    FetchStopCtr = 5;
    FetchStopCount = 4;
    Click(S->EBFetchAddr);  // a click on the address box sets the group up too
    QCOMPARE(FetchStopCtr, uint16_t(0));
    QCOMPARE(FetchStopCount, uint16_t(1));
    FetchStopCtr = 5;
    Click(S->RBFetchTrace);
    QCOMPARE(FetchStopCtr, uint16_t(0));
    QVERIFY(FetchStopTrace);
  }

  void aFetchStopStopsARunFromTheConsole() {
    // 100 AXT 5,1; 101 TIX 101,1,1; 102 HPR
    core::Core[0100] = Inst(0774, 5, 1);
    core::Core[0101] = PInst(2, 0101, 1, 1);
    core::Core[0102] = Inst(0420);
    Type(S->EBFetchAddr, "101");
    Click(S->RBFetchStop);
    cpu::SetIC(0100, TCNONE);
    Click(D->Console().BIStart);
    QCOMPARE(D->Console().StatusText(), QStringLiteral("Stopped - Fetch from Address"));
    QCOMPARE(cpu::InstCtr, TAddr(0101));
    // Each Start carries on past the stop: one TIX, back at 101, stopped again.
    for (int Pass = 1; Pass <= 2; ++Pass) {
      Click(D->Console().BIStart);
      QCOMPARE(D->Console().StatusText(), QStringLiteral("Stopped - Fetch from Address"));
      QCOMPARE(cpu::InstCount, int64_t(1 + Pass));
      QCOMPARE(cpu::XegXR[1], TAddr(5 - Pass));
    }
  }

  // The trace window's Stop count reached during a run: the run stops as a
  // stop, saying why, the log is saved once, and Start runs on untraced.
  void theTraceLimitStopsTheRunAndStartGoesOn() {
    // 100 AXT 3000,1; 101 NOP; 102 TIX 101,1,1; 103 HPR
    core::Core[0100] = Inst(0774, 3000, 1);
    core::Core[0101] = Inst(0761);
    core::Core[0102] = PInst(2, 0101, 1, 1);
    core::Core[0103] = Inst(0420);
    auto& T = static_cast<ui::TTraceForm&>(*D->W().Trace);
    T.EBStop->setText(QStringLiteral("1000"));
    T.CBRecdFilter[1]->click();  // Instructions
    QCOMPARE(trace::StopCount, 1000);
    QVERIFY(trace::Recorded(Machine, trace::TIINS));
    cpu::SetIC(0100, TCNONE);
    Click(D->Console().BIStart);
    QCOMPARE(D->Console().StatusText(), QStringLiteral("Stopped - Trace limit reached"));
    const std::string Log = paths::OutputFilePath("Orvix.TRC");
    QCOMPARE(ReadLines(Log).size(), size_t(1001));
    QVERIFY(cpu::InstCount < 1100);
    std::filesystem::remove(Log);
    Click(D->Console().BIStart);
    QCOMPARE(D->Console().StatusText(), QStringLiteral("Stopped - Press Start"));
    QCOMPARE(cpu::InstCtr, TAddr(0104));
    QVERIFY2(!FileExists(Log), "saved once");
  }

  void aStoreStopSetToTraceSwitchesTracingOnThroughTheControlPanel() {
    QVERIFY(!forms::FormVisible(forms::FITRACE));
    RunStoreToTwoHundred(S->RBAlterTrace);
    QVERIFY(S->CBAlterEnab->isChecked());
    QCOMPARE(AlterStopAddr, uint16_t(0200));
    QVERIFY(D->Control().FormCBList[forms::FITRACE]->isChecked());
    QVERIFY(trace::TracDisp);
    QVERIFY(D->W().Trace->isVisible());
    QCOMPARE(D->Console().StatusText(), QStringLiteral("Stopped - Press Start"));
  }

  void theStoreStopCanStopTheRun() {
    RunStoreToTwoHundred(S->RBAlterStop);
    QCOMPARE(D->Console().StatusText(), QStringLiteral("Stopped - Store to Address 00200 (000000000000)"));
  }
};

QTEST_MAIN(TestStops)
#include "test_stops.moc"
