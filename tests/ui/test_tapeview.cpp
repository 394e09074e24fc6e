// The tape viewer window: binary and BCD listings of a drive, its controls
// by mode, Find, Next Mark, line numbers, deblocking and Save.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include "UnitWindowSupport.h"
#include "views/TapeViewState.h"
#include "channels/ui/FTapeDrives.h"
#include "channels/ui/FTapeUnit.h"
#include "channels/ui/FTapeView.h"
#include "views/TapeDrives.h"
#include "operator/DeviceMessages.h"
#include "base/FileIO.h"

using namespace orvix;
using namespace orvix::test;
using orvix::ui::TTapeViewForm;

namespace {
// Checks the tape viewer window against small tape images whose listings can be worked out by
// hand. View puts an image on one drive and selects that drive, which shows the window and lists
// the tape. The tests then use the controls and compare the rows read from the list's model, or
// the shared state in tapeview, with the expected text. Some changes are made by calling tapeview
// directly, as a script would, and the widgets have to follow. The extension of the tape's file
// name chooses between the binary and the BCD listing, so the names given to View matter.
constexpr uint16_t A1 = 01201;
// A record of 8 frames and one of 6, the bytes as they stand.
const Bytes Rec8{0x81, 0x02, 0x43, 0x04, 0x45, 0x46, 0x07, 0x08};
// In both records the first byte alone has bit 0x80 set, which marks the start of a record. This
// is how the two can be joined and still be listed apart.
const Bytes Rec6{0x89, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
}  // namespace

class TestTapeView : public QObject {
  Q_OBJECT

  std::unique_ptr<TUiMachine> M;
  std::unique_ptr<TTapeViewForm> F;

  // Mounts Medium as Name on A1 and shows A1 in the viewer.
  void View(const Bytes& Medium, const std::string& Name) {
    // The order matters: the drive must exist before the message opens a file on it, and the file
    // must be mounted before the viewer selects the drive.
    chan::DefineDevice(A1, chan::DT729);
    WriteBytes(M->Temp.File(Name), Medium);
    msg::IOCMSG(Machine, A1, chan::FCOPEN, 0, M->Temp.File(Name));
    tapeview::SelectDriveByAdr(Views.TapeView, Machine, Views.Forms, A1);
    // The visibility checks in the tests need a window that is really on screen. A failure here
    // leaves this helper but not the test that called it.
    QVERIFY(QTest::qWaitForWindowExposed(F.get()));
  }
  QStringList Rows() {
    QStringList L;
    // Reads the model and not the painted list, so rows scrolled out of view are included.
    for (int R = 0; R < F->LBDump->model()->rowCount(); ++R)
      L << F->LBDump->model()->index(R, 0).data().toString();
    return L;
  }
  // Asks for the row just inside the top left corner of the list. The result is -1 when there is
  // no row there.
  int TopRow() { return F->LBDump->indexAt(QPoint(2, 2)).row(); }

 private slots:
  void init() {
    M = std::make_unique<TUiMachine>();
    F = std::make_unique<TTapeViewForm>(Views.Forms, Machine, Views.TapeView);
    // The window is built but not shown; selecting a drive does that.
    F->Initialize();
  }
  void cleanup() {
    F.reset();
    M.reset();
  }

  void theControlsAreAsDescribed() {
    QCOMPARE(F->windowTitle(), QStringLiteral("RID 7094 Azedazud - Tape Viewer"));
    QVERIFY(F->RBBCD->isChecked());
    QCOMPARE(F->PBHide->toolTip(), QStringLiteral("Close tape viewer"));
    QCOMPARE(F->PBFind->toolTip(), QStringLiteral("Find specified text "));
    QCOMPARE(F->EBWordCount->text(), QStringLiteral("211000"));
    QVERIFY(F->EBWordCount->isHidden());
    QCOMPARE(F->CBDeblock->text(), QStringLiteral("Deblock to:"));
    QCOMPARE(F->LABinLgd2->text(),
             QStringLiteral("Offset   Offset Data         Data         Chars  (first 32000 only)"));
    // There is no text to look for yet, so Find is off.
    QVERIFY(!F->PBFind->isEnabled());
    // The listing is laid out in columns, which line up only in a fixed pitch font.
    QVERIFY(F->LBDump->font().fixedPitch());
  }

  void theBinaryListingOfAnEightFrameRecord() {
    View(Joined({Rec8, Rec6}), "DATA.BIN");
    QCOMPARE(F->windowTitle(), QStringLiteral("RID 7094 Azedazud - Tape Viewer: DATA.BIN"));
    QVERIFY(F->RBBIN->isChecked());  // a .BIN tape opens in binary
    QVERIFY(!tapeview::BCDMode);
    QTest::mouseClick(F->PBDisp, Qt::LeftButton);
    const QStringList R = Rows();
    QCOMPARE(R.size(), 4);
    // The columns are the frame offset, the word number, the six frames as they stand, the same
    // frames cut to their low six bits, and the characters. 0x81 becomes 01 and 0x43 becomes 03.
    QCOMPARE(R[0], QStringLiteral("00000000 000000 810243044546 010203040506 123456 "));
    // Eight frames are one full word of six and a rest of two, so the second row starts at offset
    // 6 with word number 1 and holds just 07 and 08.
    QVERIFY(R[1].startsWith(QStringLiteral("00000006 000001 0708 ")));
    QVERIFY(R[1].endsWith(QStringLiteral(" Short Word")));
    // Eight digits and 42 blanks put the remark at column 50, clear of the 49 characters of a full
    // row. The fourth row is the second record.
    QCOMPARE(R[2], QStringLiteral("00000008") + QString(42, QLatin1Char(' ')) +
                       QStringLiteral("Record Gap (Prev Rec Len=8)"));
    // The binary mode's controls.
    QCOMPARE(F->PACtrl->height(), 75);
    QVERIFY(F->PBNextMark->isVisible() && F->LABinLgd1->isVisible());
    QVERIFY(!F->CBLinNums->isVisible() && !F->CBDeblock->isVisible());
    // Next Mark moves to the short word, then to the gap.
    QTest::mouseClick(F->PBNextMark, Qt::LeftButton);
    QCOMPARE(tapeview::MarkPtr, 1);
    QTest::mouseClick(F->PBNextMark, Qt::LeftButton);
    QCOMPARE(tapeview::MarkPtr, 2);
    // Four rows fit in the window, so moving the mark scrolls nothing.
    QCOMPARE(TopRow(), 0);
  }

  void theBCDListingOfSysoutAppliesCarriageControl() {
    View(Joined({BcdRecord("1REPORT"), BcdRecord(" FIRST LINE"), BcdRecord("0SECOND LINE"), FileMarkFrame}),
         "SYSOUT.BCD");
    // A .BCD tape already opens in BCD, and a click on a radio button that is checked changes
    // nothing. Going through binary makes the second click a real change of mode.
    QTest::mouseClick(F->RBBIN, Qt::LeftButton);
    QTest::mouseClick(F->RBBCD, Qt::LeftButton);
    // The first character of each record is taken as carriage control and removed. Both 1 and 0
    // put a blank line before the text, a blank puts none, and the file mark is listed as a tilde.
    // Three records and the mark thus give six rows.
    QCOMPARE(Rows(), (QStringList{"", "REPORT", "FIRST LINE", "", "SECOND LINE", "~"}));
    QCOMPARE(F->PACtrl->height(), 50);
    QVERIFY(F->CBLinNums->isVisible() && !F->PBNextMark->isVisible());
    QTest::mouseClick(F->CBLinNums, Qt::LeftButton);
    QCOMPARE(Rows().value(1), QStringLiteral("000002 REPORT"));
  }

  void findSelectsTheLineThirdFromTheTop() {
    Bytes B;
    // One record gives one row, so the number in the text is also the row it stands in.
    for (int I = 0; I < 200; ++I) Append(B, BcdRecord("RECORD " + std::to_string(I)));
    View(B, "MANY.BCD");
    tapeview::SetDispMode(Views.TapeView, Machine, true);
    // Typed in lower case on purpose: the search has to find RECORD 150 all the same.
    QTest::keyClicks(F->EBFindText, QStringLiteral("record 150"));
    QVERIFY(F->PBFind->isEnabled());
    QTest::mouseClick(F->PBFind, Qt::LeftButton);
    QCOMPARE(F->LBDump->currentIndex().row(), 150);
    // Two rows stay visible above the match at row 150, so the top row is 148.
    QCOMPARE(TopRow(), 148);
    QTest::keyClick(F->EBFindText, Qt::Key_Backspace);  // a changed text clears the selection
    QCOMPARE(tapeview::SelIndex, -1);
    QTest::mouseClick(F->PBFind, Qt::LeftButton);  // "record 15" from the top
    // The shorter text also fits rows 150 to 159. Row 15 is found because the search starts again
    // from the first line.
    QCOMPARE(F->LBDump->currentIndex().row(), 15);
  }

  void deblockingFromTheBoxes() {
    View(BcdRecord("ABCDEFGHIJ"), "BLOCK.BCD");
    tapeview::SetDispMode(Views.TapeView, Machine, true);
    QVERIFY(!F->EBBlockFact->isEnabled());
    QTest::mouseClick(F->CBDeblock, Qt::LeftButton);
    QVERIFY(F->EBBlockFact->isEnabled());
    QTest::keyClicks(F->EBBlockFact, QStringLiteral("4"));
    // Ten characters cut into fours leave a short last line of two. The listing follows the
    // typing, with no further click.
    QCOMPARE(Rows(), (QStringList{"ABCD", "EFGH", "IJ"}));
    tapeview::SetDeblock(Views.TapeView, Machine, 5);  // a script's deblocking shows in the boxes
    QVERIFY(F->CBDeblock->isChecked());
    QCOMPARE(F->EBBlockFact->text(), QStringLiteral("5"));
  }

  void saveWritesTheListing() {
    View(Joined({Rec8, Rec6}), "SAVED.BIN");
    QTest::mouseClick(F->PBDisp, Qt::LeftButton);
    QTest::mouseClick(F->PBSave, Qt::LeftButton);
    // The listing goes to the tape's file name with .DMP added, and must hold the same lines as
    // the one on screen.
    const std::vector<std::string> Saved = ReadLines(M->Output("SAVED.BIN.DMP"));
    QCOMPARE(Saved, tapeview::Listing.Lines());
    QVERIFY(M->Host.ErrorPanels.empty());
  }

  // The unit name on the drive panel opens the drive's tape in the viewer:
  // binary for a .BIN file, BCD for a .BCD one, whatever was shown before.
  void theDrivePanelOpensATapeInTheModeItsExtensionSays() {
    const struct {
      const char* Name;
      // Each case starts from the opposite mode, so the test passes only if the extension really
      // switches it.
      QRadioButton* Before;  // the operator's choice before
      bool BCD;
      QString First;  // the listing's first line, or its start
    } Cases[] = {
        {"DATA.BIN", F->RBBCD, false, QStringLiteral("00000000 000000 810243044546")},
        {"REPORT.BCD", F->RBBIN, true, QStringLiteral("1REPORT")},
    };
    // Both windows are built on the same Views.TapeView, through which a click in this one reaches
    // the viewer F.
    ui::TTapeDrivesForm Drives(Views.Forms, Machine, Views.TapeDrives, Views.TapeView);
    Drives.Initialize();
    tapedrvs::DefineDrive(Machine, A1);
    forms::ShowForm(forms::FITAPEDRVS);
    QTest::mouseClick(Drives.RBAll, Qt::LeftButton);
    for (const auto& C : Cases) {
      QTest::mouseClick(C.Before, Qt::LeftButton);
      const Bytes Medium = C.BCD ? BcdRecord("1REPORT") : Joined({Rec8, Rec6});
      WriteBytes(M->Temp.File(C.Name), Medium);
      // The second case opens its file on the same drive while the first is still mounted there.
      msg::IOCMSG(Machine, A1, chan::FCOPEN, 0, M->Temp.File(C.Name));
      // A1 is the one drive defined here, so its panel is the first in the list.
      QTest::mouseClick(Drives.DriveForms.at(0)->LACUU, Qt::LeftButton);
      QVERIFY(QTest::qWaitForWindowExposed(F.get()));
      QCOMPARE(F->RBBCD->isChecked(), C.BCD);
      QCOMPARE(F->RBBIN->isChecked(), !C.BCD);
      QCOMPARE(F->PBNextMark->isVisible(), !C.BCD);
      QVERIFY2(Rows().value(0).startsWith(C.First), qPrintable(Rows().value(0)));
    }
  }

  void hideHidesTheWindow() {
    View(Rec6, "H.BIN");
    QVERIFY(forms::FormVisible(forms::FITAPEVIEW));
    QTest::mouseClick(F->PBHide, Qt::LeftButton);
    // The form registry and the widget itself must agree that the window is gone.
    QVERIFY(!forms::FormVisible(forms::FITAPEVIEW));
    QVERIFY(F->isHidden());
  }

  void screenshots() {
    F->resize(680, 400);
    Bytes B;
    // The first character of each line is its carriage control: 1 for the heading, 0 for the lines
    // that want a blank line above them.
    for (const char* L : {"1        ORVIX 7094 DEMONSTRATION RUN", " ", "0   TABLE OF SQUARES", " ",
                          "        1        1", "        2        4", "        3        9", "        4       16",
                          "        5       25", "0   END OF RUN"})
      Append(B, BcdRecord(L));
    Append(B, FileMarkFrame);
    View(B, "SYSOUT.BCD");
    tapeview::SetDispMode(Views.TapeView, Machine, true);
    SaveScreenshot(*F, QStringLiteral("tapeview-bcd"));
    tapeview::SelectDriveByAdr(Views.TapeView, Machine, Views.Forms, A1);
    // The drive lets go of the first tape before the next one is mounted.
    msg::IOCMSG(Machine, A1, chan::FCCLOSE, 0, "");
    // Full words, a short word, record gaps and a file mark, so one picture shows the different
    // kinds of binary row.
    WriteBytes(M->Temp.File("DEMO.BIN"), Joined({BinRecord({1, 2, 3}), Rec8, FileMarkFrame, Rec6}));
    msg::IOCMSG(Machine, A1, chan::FCOPEN, 0, M->Temp.File("DEMO.BIN"));
    tapeview::SetDispMode(Views.TapeView, Machine, false);
    SaveScreenshot(*F, QStringLiteral("tapeview-binary"));
  }
};

QTEST_MAIN(TestTapeView)
#include "test_tapeview.moc"
#include "support/TestViews.h"
