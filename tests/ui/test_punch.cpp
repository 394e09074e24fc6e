// The card punch window: the cards a program punches, character cards as
// text and binary cards as their holes, and its keys.
#include <QCheckBox>
#include <QLabel>

#include "UnitWindowSupport.h"
#include "channels/DevPUN.h"
#include "views/PunchView.h"
#include "channels/ui/FPunch.h"
#include "base/FileIO.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/UnitRecordDisplay.h"

using namespace orvix;
using namespace orvix::test;
using orvix::ui::TPunchForm;

// Drives the punch window on a simulated machine and checks what the operator would see. init
// builds the machine and then the form; PunchCard writes words to the punch device, and the
// window's deck display and count label must follow. The key tests also look at the device or the
// saved file. cleanup drops the form before the machine it was built on.
class TestPunch : public QObject {
  Q_OBJECT

  std::unique_ptr<TUiMachine> M;
  std::unique_ptr<TPunchForm> F;

  // PunDev is read again at each call and not kept, so the helper still finds the punch after
  // SetupChnDev has run.
  chan::TDevPUN& Punch() { return static_cast<chan::TDevPUN&>(*chan::PunDev); }
  void PunchCard(const std::vector<TWord>& Words) {
    chan::Channels[1]->SelectDevice(&Punch(), true);
    for (TWord W : Words) Punch().WriteWord(W);
    Punch().DeviceStop();
  }
  // An object card as an assembler punches it: 7-9 in column 1 (and no
  // other hole there), words spread over the other columns.
  std::vector<TWord> BinaryCard(int N) {
    std::vector<TWord> W(24, 0);
    // The mask keeps the low 35 bits and so clears bit 35, which is column 1 in the left word of a
    // row. Words 0 and 4 get it back below: with two words a row from row 9 up, those are rows 9
    // and 7.
    for (int K = 1; K < 24; ++K) W[size_t(K)] = (TWord(0123456701234) * (N + K)) & 0377777777777;
    W[0] |= TWord(1) << 35;
    W[4] |= TWord(1) << 35;
    return W;
  }
  // The texts the deck display drew last, top to bottom.
  QStringList Drawn() { return DrawnRecords(*F->Deck); }

 private slots:
  void init() {
    M = std::make_unique<TUiMachine>();
    F = std::make_unique<TPunchForm>(Views.Forms, Machine, Views.Punch);
    F->Initialize();
    QVERIFY(Shown(forms::FIPUNCH, *F));
  }
  void cleanup() {
    F.reset();
    M.reset();
  }

  void theControlsAreAsDescribed() {
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 721 Card Punch"));
    QCOMPARE(F->BIClear->OnCaption(), QStringLiteral("Clear"));
    QCOMPARE(F->BISave->OnCaption(), QStringLiteral("Save"));
    QVERIFY(!F->BIClear->toolTip().isEmpty());
    QVERIFY(!F->BISave->toolTip().isEmpty());
    QVERIFY(F->CBSize->isChecked());
    QCOMPARE(F->Deck->URMode(), cmps::URMPUN);
  }

  void theCardsPunchedAppearInOrder() {
    PunchCard(RowBinaryImage("FIRST CARD"));
    PunchCard(RowBinaryImage("SECOND CARD"));
    QCOMPARE(Drawn(), (QStringList{"FIRST CARD", "SECOND CARD"}));
    QCOMPARE(F->LACardCount->text(), QStringLiteral("2"));
    PunchCard(BinaryCard(1));
    const QStringList D = Drawn();
    QCOMPARE(D.size(), 14);
    QCOMPARE(D.value(2).left(1), QStringLiteral("."));  // row 12 of column 1: no hole
    QCOMPARE(D.value(2 + 11).left(1), QStringLiteral("#"));  // row 9 of column 1: a hole
    QCOMPARE(D.value(2 + 9).left(1), QStringLiteral("#"));   // row 7
    QCOMPARE(F->LACardCount->text(), QStringLiteral("3"));
  }

  void clearEmptiesTheStacker() {
    PunchCard(RowBinaryImage("GONE"));
    QTest::mouseClick(F->BIClear, Qt::LeftButton);
    QCOMPARE(Punch().CardCount(), 0);
    QVERIFY(Drawn().isEmpty());
    QCOMPARE(F->LACardCount->text(), QStringLiteral("0"));
  }

  void saveWritesTheDeckToTheFileChosen() {
    PunchCard(RowBinaryImage("KEPT"));
    QTest::mouseClick(F->BISave, Qt::LeftButton);  // cancelled
    QCOMPARE(M->Host.Filter, 4);
    QVERIFY(!FileExists(M->Output("Orv721.CBN")));
    // Chosen is the answer the file dialog will give, so it must be set before the second click on
    // Save.
    M->Host.Chosen = M->Temp.File("KEPT.CBN");
    QTest::mouseClick(F->BISave, Qt::LeftButton);
    QCOMPARE(ReadBytes(M->Temp.File("KEPT.CBN")), CbnCard("KEPT"));
    QVERIFY(!Punch().Modified);
  }

  void largeCharactersAreOptional() {
    QCOMPARE(F->Deck->font().pointSize(), 8);
    // Clicks near the left edge, on the tick box itself, because the middle of a wide check box
    // can lie beyond its text. The box starts ticked, so this click unticks it.
    QTest::mouseClick(F->CBSize, Qt::LeftButton, {}, QPoint(6, F->CBSize->height() / 2));
    QCOMPARE(F->Deck->font().pointSize(), 6);
  }

  void aPunchMadeAgainIsListedToo() {
    chan::SetupChnDev(0);
    chan::SetupChnDev(2);
    PunchCard(RowBinaryImage("AGAIN"));
    QCOMPARE(Drawn(), QStringList{"AGAIN"});
  }

  void screenshot() {
    PunchCard(RowBinaryImage("       PUNCH   OBJECT DECK FOLLOWS"));
    PunchCard(BinaryCard(1));
    PunchCard(BinaryCard(2));
    PunchCard(RowBinaryImage("       END"));
    F->Deck->SetDisplayPosition(1, 1);
    SaveScreenshot(*F, QStringLiteral("punch"));
  }
};

QTEST_MAIN(TestPunch)
#include "test_punch.moc"
#include "support/TestViews.h"
