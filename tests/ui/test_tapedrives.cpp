// The tape drives window and its unit panels: Add Drive, All and Used, the
// panels' texts, lamps and keys, and the unit name opening the tape viewer.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "UnitWindowSupport.h"
#include "views/TapeDrives.h"
#include "views/TapeViewState.h"
#include "channels/ui/FTapeDrives.h"
#include "channels/ui/FTapeUnit.h"
#include "operator/DeviceMessages.h"
#include "desktop/ui/ButnInd.h"

using namespace orvix;
using namespace orvix::test;
using orvix::ui::TTapeDrivesForm;
using orvix::ui::TTapeUnitForm;

// Drives the tape drives window with simulated mouse clicks and checks its unit panels against the
// simulated tape devices. A test defines drives by octal address, puts a tape image on one with an
// operator message, acts through a panel or on the device itself, and reads the panel's labels and
// lamps or the device's state back. A new machine and window are built before each test and torn
// down after it, window first. The window starts on Used, so the tests click All when they need a
// panel for a drive that no program has touched.
class TestTapeDrives : public QObject {
  Q_OBJECT

  std::unique_ptr<TUiMachine> M;
  std::unique_ptr<TTapeDrivesForm> F;

  QStringList Units() {
    // A panel released with deleteLater stays a child of the window until its deferred delete
    // event runs, and findChildren would still return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList L;
    for (TTapeUnitForm* U : F->findChildren<TTapeUnitForm*>()) L << U->LACUU->text();
    // Sorted by caption, so that the comparisons do not depend on the order in which the panels
    // were created.
    L.sort();
    return L;
  }
  TTapeUnitForm* Unit(const QString& CUU) {
    // Matches the whole caption, such as A1=01201, and gives nullptr when the drive has no panel.
    for (TTapeUnitForm* U : F->DriveForms)
      if (U->LACUU->text() == CUU) return U;
    return nullptr;
  }
  // The callers define drive DA first. The image has to be on disk before FCOPEN names it.
  void Mount(uint16_t DA, const Bytes& B, const std::string& Name) {
    WriteBytes(M->Temp.File(Name), B);
    msg::IOCMSG(Machine, DA, chan::FCOPEN, 0, M->Temp.File(Name));
  }

 private slots:
  void init() {
    M = std::make_unique<TUiMachine>();
    F = std::make_unique<TTapeDrivesForm>(Views.Forms, Machine, Views.TapeDrives, Views.TapeView);
    F->Initialize();
    QVERIFY(Shown(forms::FITAPEDRVS, *F));
  }
  void cleanup() {
    // The form was built on the machine's state, so it goes before the machine does.
    F.reset();
    M.reset();
  }

  void theControlsAreAsDescribed() {
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 729 Tape Drives"));
    QVERIFY(F->RBUsed->isChecked());
    QCOMPARE(F->PBAddDrive->text(), QStringLiteral("Add Drive"));
    // The leading zero makes the address octal. 01201 is drive 1 of channel A, which the panel
    // names A1.
    tapedrvs::DefineDrive(Machine, 01201);
    QTest::mouseClick(F->RBAll, Qt::LeftButton);
    TTapeUnitForm* U = Unit(QStringLiteral("A1=01201"));
    QVERIFY(U);
    QCOMPARE(U->LACUU->toolTip(), QStringLiteral("Unit name of this drive (Click to view data)"));
    QCOMPARE(U->BIWP->OfCaption(), QStringLiteral("R/W"));
    QCOMPARE(U->BIWP->OnCaption(), QStringLiteral("PROT"));
    QCOMPARE(U->BIBin->OfCaption(), QStringLiteral("bin"));
    QCOMPARE(U->BIRun->toolTip(), QStringLiteral("Rewind and Unload the tape on this drive"));
    QCOMPARE(U->TBPosn->maximum(), 3200);
    QCOMPARE(U->TBPosn->tickInterval(), 512);
    QCOMPARE(U->TBPosn->toolTip(), QStringLiteral("Current tape position, Bar shows tape size"));
  }

  void addDriveAddsB3AfterB1AndB2() {
    tapedrvs::DefineDrive(Machine, 02201);
    tapedrvs::DefineDrive(Machine, 02202);
    QTest::mouseClick(F->RBAll, Qt::LeftButton);
    QCOMPARE(Units(), (QStringList{"B1=02201", "B2=02202"}));
    QTest::mouseClick(F->PBAddDrive, Qt::LeftButton);
    // B1 and B2 exist, so the new drive takes the next address after 02202.
    QVERIFY(chan::DeviceExists(02203));
    QCOMPARE(Units(), (QStringList{"B1=02201", "B2=02202", "B3=02203"}));
    // Channel B's drives stand in the right column, one under the other.
    QCOMPARE(Unit(QStringLiteral("B3=02203"))->pos(), QPoint(tapedrvs::PanelWidth, 2 * tapedrvs::PanelHeight));
    // Two columns wide although channel A has no drive here: its column stays empty. The height is
    // three rows of panels and 30 pixels more.
    QCOMPARE(F->width(), 2 * tapedrvs::PanelWidth);
    QCOMPARE(F->height(), 30 + 3 * tapedrvs::PanelHeight);
  }

  void withUsedADriveAppearsAtItsFirstUse() {
    tapedrvs::DefineDrive(Machine, 01201);
    Mount(01201, BinRecord({1, 2}), "DATA.BIN");
    // Mounting a tape does not count as a use, so the panel is still missing.
    QVERIFY(Units().isEmpty());
    // 01221 reaches the same drive as 01201 but in binary mode, which is why the bin lamp is lit
    // below and the caption still says 01201.
    chan::Channels[1]->SelectDevice(chan::GetDeviceRef(01221, true), false);
    static_cast<chan::TDevTAP*>(chan::GetDeviceRef(01221, true))->ReadWord();
    QCOMPARE(Units(), QStringList{"A1=01201"});
    TTapeUnitForm* U = Unit(QStringLiteral("A1=01201"));
    QCOMPARE(U->LAFileName->text(), QStringLiteral("DATA.BIN"));
    // Two words of six frames each make 12 frames.
    QCOMPARE(U->LASize->text(), QStringLiteral("12"));
    QVERIFY(U->BIBin->State());
    QVERIFY(U->BIRD->State());
  }

  void theLampsAndKeysActOnTheDrive() {
    tapedrvs::DefineDrive(Machine, 01201);
    Mount(01201, BinRecord({1, 2, 3}), "KEYS.BIN");
    QTest::mouseClick(F->RBAll, Qt::LeftButton);
    TTapeUnitForm* U = Unit(QStringLiteral("A1=01201"));
    // T is the device behind the panel, so a click can be checked on the drive itself as well as
    // on its lamp.
    auto& T = static_cast<chan::TDevTAP&>(*chan::GetDeviceRef(01201, false));
    QTest::mouseClick(U->BIWP, Qt::LeftButton);
    QVERIFY(T.FWrProt);
    QVERIFY(U->BIWP->State());
    QTest::mouseClick(U->BIWP, Qt::LeftButton);
    QVERIFY(!T.FWrProt);
    T.SetDataPosition(13);
    // The label counts frames from 1 and the device from 0, so position 13 reads as 14.
    QCOMPARE(U->LAPosn->text(), QStringLiteral("14"));
    U->TBPosn->setValue(2000);  // the operator cannot move the bar
    QCOMPARE(U->TBPosn->value(), 0);
    QTest::mouseClick(U->BIRewind, Qt::LeftButton);
    QCOMPARE(T.DataPosn(), 0);
    // Rewind and unload takes the tape off, which empties the file name.
    QTest::mouseClick(U->BIRun, Qt::LeftButton);
    QCOMPARE(U->LAFileName->text(), QString());
    QVERIFY(T.FWrMode);
    QVERIFY(M->Host.ErrorPanels.empty());
  }

  void theEndOfARunPutsTheLampsOut() {
    tapedrvs::DefineDrive(Machine, 01201);
    Mount(01201, BinRecord({1}), "RUN.BIN");
    QTest::mouseClick(F->RBAll, Qt::LeftButton);
    TTapeUnitForm* U = Unit(QStringLiteral("A1=01201"));
    QVERIFY(U->BIBin->State());
    Hooks().FinishTapeDisplays();  // as the run loop does when it stops
    QVERIFY(!U->BIBin->State());
    // The lamp goes dark but keeps its caption.
    QCOMPARE(U->BIBin->OfCaption(), QStringLiteral("bin"));
  }

  void theUnitNameOpensTheTapeViewer() {
    tapedrvs::DefineDrive(Machine, 01201);
    Mount(01201, BinRecord({1}), "VIEW.BIN");
    QTest::mouseClick(F->RBAll, Qt::LeftButton);
    QTest::mouseClick(Unit(QStringLiteral("A1=01201"))->LACUU, Qt::LeftButton);
    QCOMPARE(tapeview::TapAdr, 01201);
    QVERIFY(forms::FormVisible(forms::FITAPEVIEW));
    // One word fills one row, and no gap row follows the last record.
    QCOMPARE(tapeview::Listing.Lines().size(), size_t(1));
  }

  void aDriveKeepsItsPanelAcrossAReset() {
    tapedrvs::DefineDrive(Machine, 01201);
    QTest::mouseClick(F->RBAll, Qt::LeftButton);
    // The panel is already there when the channels are reset. The mount afterwards must still
    // reach it.
    chan::ResetChannels();
    Mount(01201, BinRecord({1, 2}), "AFTER.BIN");
    QCOMPARE(Unit(QStringLiteral("A1=01201"))->LAFileName->text(), QStringLiteral("AFTER.BIN"));
  }

  void screenshot() {
    for (uint16_t DA : {01201, 01202, 02201}) tapedrvs::DefineDrive(Machine, DA);
    // 600 words are 3600 frames, enough for the position of 1500 set below. Drive 01202 gets no
    // tape, so the picture shows an empty drive too.
    Mount(01201, BinRecord(std::vector<TWord>(600, 5)), "PIDIGITS.BIN");
    Mount(02201, BinRecord({1, 2}), "RESULT.BIN");
    QTest::mouseClick(F->RBAll, Qt::LeftButton);
    static_cast<chan::TDevTAP*>(chan::GetDeviceRef(02201, true))->SetWrProt(true);
    chan::Channels[1]->SelectDevice(chan::GetDeviceRef(01221, true), false);
    chan::GetDeviceRef(01221, true)->SetDataPosition(1500);
    SaveScreenshot(*F, QStringLiteral("tapedrives"));
  }
};

// Supplies main and runs each private slot as a test, with init and cleanup around it. The moc
// file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTapeDrives)
#include "test_tapedrives.moc"
#include "support/TestViews.h"
