// The operator console: its keys, lamps and register displays, clicked and
// read as the operator would, with programs loaded from cards and tape and
// run with Start.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include "DesktopTestSupport.h"
#include "asm/Assembler.h"
#include "asm/DeckWriter.h"
#include "asm/TapeWriter.h"
#include "channels/Device.h"
#include "channels/XChanDevs.h"
#include "operator/ConsoleActions.h"
#include "views/ConsolePanel.h"
#include "operator/ControlMessages.h"
#include "operator/FormRegistry.h"
#include "base/FileIO.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/DispReg.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"

using namespace orvix;
using namespace orvix::test;

namespace {

// Sums 1 to 10 with an index loop, lights sense light 2 and halts.
const std::vector<std::string> SumProgram = {
    "       ORG     0100",
    "START  AXT     10,1",
    "       STZ     SUM",
    "LOOP   PXA     0,1",
    "       ADD     SUM",
    "       STO     SUM",
    "       TIX     LOOP,1,1",
    "       CLA     SUM",
    "       SLN2",
    "       HPR",
    "SUM    PZE",
    "       END     START",
};

// Assembly errors are only logged and the result is returned all the same; a test that must not go
// on with a bad program checks Ok() itself.
assembler::TAssembly Assembled() {
  assembler::TAssembly A = assembler::Assemble(SumProgram, "SUM.ASM");
  for (const auto& E : A.Errors) qWarning("%s", E.Text().c_str());
  return A;
}

// Opens file FN on the device at address DA. The device must exist, since the reference is used
// unchecked: the tape tests call DefineDevice first. StrParm holds only a pointer to FN, which
// lives until the call is over.
void Attach(uint16_t DA, const std::string& FN) {
  chan::TIOControl PM;
  PM.DevAddr = DA;
  PM.IOAction = chan::FCOPEN;
  PM.StrParm = &FN;
  chan::GetDeviceRef(DA, true)->DeviceControl(PM);
}

// The colours of a lamp button, on and off.
std::pair<uint, uint> Colours(const ui::TButnInd* B) { return {B->ONColor(), B->OFColor()}; }

}  // namespace

// Works the console as an operator would and compares lamps, displays and status text with the
// machine's global state. Each test starts from a new desktop, already powered on. A click on
// Start or a load key runs the machine inside the click and returns once it has stopped, so
// results can be checked on the next line. To look at a running machine, a test either schedules a
// callback with Later before the click, or sets CPURunning by hand and calls for updates itself.
class TestConsole : public QObject {
  Q_OBJECT

  std::unique_ptr<TDesktop> D;
  // Belongs to D and is valid only between init and cleanup.
  ui::TConsoleForm* K = nullptr;

  // All seventeen register displays: the ten named ones and index registers 1 to 7, whose array is
  // used from 1.
  std::vector<ui::TDispReg*> Displays() const {
    std::vector<ui::TDispReg*> All = {K->DRIC, K->DRSR, K->DRAC, K->DRMQ, K->DRSI, K->DRCLR, K->DRCAR, K->DRCCR,
                                      K->DRCWR, K->DRCDR};
    for (int I = 1; I <= 7; ++I) All.push_back(K->DRIR[I]);
    return All;
  }

 private slots:
  void init() {
    D = std::make_unique<TDesktop>();
    D->PowerOn();
    K = &D->Console();
  }
  // Destroys the desktop now. Left to the assignment in init, the old one would still be alive
  // while the new one is being built.
  void cleanup() { D.reset(); }

  // Every key, lamp, box and button of the console and the control panel
  // says what it is for when the pointer rests on it.
  void everyControlHasATooltip() {
    // Both windows are searched through all levels of their children. The names are gathered
    // first, so one failure lists every control of a window that lacks a hint.
    for (QWidget* W : {static_cast<QWidget*>(K), static_cast<QWidget*>(&D->Control())}) {
      QStringList Missing;
      for (QWidget* C : W->findChildren<QWidget*>()) {
        const bool Control = qobject_cast<ui::TButnInd*>(C) || qobject_cast<QAbstractButton*>(C);
        if (Control && C->toolTip().trimmed().isEmpty())
          Missing << C->objectName() + QLatin1Char(':') + C->metaObject()->className();
      }
      QVERIFY2(Missing.isEmpty(), qPrintable(W->windowTitle() + QStringLiteral(": ") + Missing.join(QLatin1Char(' '))));
    }
  }

  // A window placed at the top of the screen has its title bar there: its
  // bounds place its frame, and read back the same.
  void itsBoundsPlaceItsFrame() {
    forms::SetFormBounds(forms::FICONSOLE, {5, 0, 510, 545});
    forms::ShowForm(forms::FICONSOLE);
    QVERIFY(QTest::qWaitForWindowExposed(K));
    // frameGeometry includes the title bar, which geometry would leave out; the test is about the
    // frame's corner.
    QCOMPARE(K->frameGeometry().topLeft(), QPoint(5, 0));
    const forms::TFormBounds B = forms::GetFormBounds(forms::FICONSOLE);
    QCOMPARE(QRect(B.Left, B.Top, B.Width, B.Height), QRect(5, 0, 510, 545));
  }

  void captionsHintsAndLook() {
    QCOMPARE(K->windowTitle(), QStringLiteral("RID 7094 Azedazud V3.3B"));
    QCOMPARE(K->size(), QSize(510, 545));  // with the Load Tape from row and the count row
    QVERIFY(!(K->windowFlags() & Qt::WindowCloseButtonHint));
    // The caption when lit, the caption when dark, and the hint. Most keys read the same in both
    // states; Start turns to "Stop" while lit.
    const struct {
      ui::TButnInd* B;
      const char *On, *Off, *Hint;
    } Keys[] = {
        {K->BIReset, "Reset", "Reset", "Reset System"},
        {K->BIClear, "Clear", "Clear", "Reset System and Clear Core Storage "},
        {K->BILoadCard, "Load Card", "Load Card", "Load program from Cards"},
        {K->BILoadTape, "Load Tape", "Load Tape", "Load program from Tape"},
        {K->BIStart, "Stop", "Start", "Start/Resume execution.  Single step if not in Auto mode"},
        {K->BIPowerOff, "Power Off", "Pwr Off", "Shut down Emulator"},
        {K->BICPUChk, "CHECK", "", "Indicates CPU/Machine Check"},
        {K->BIRun, "RUN", "wait", "Indicates CPU Run State"},
        {K->BITTMode, "Trap", "Trap", "Indicates Transfer Trap Mode active"},
        {K->BIOVFInd, "OVF", "OVF", "Accumulator Overflow Indicator"},
        {K->BIDVCInd, "DVC", "DVC", "Divide Check Indicator"},
        {K->BIIOCInd, "IOC", "IOC", "I/O Check Indicator"},
        {K->BIHexMode, "hex", "oct", "Select Hex/Octal display format"},
        {K->BIChnChk, "CHECK", "CHECK", "Indicates Channel Check"},
        {K->BIChnAct, "RUN", "RUN", "Indicates Selected Channel is active. Click to exit channel loop."},
        {K->BIChnStop, "Stop", "Stop", "Click to cancel channel loop."},
        {K->BIChnTrp, "Trap", "Trap", "Indicates Data Channel Trap is enabled"},
        {K->BIChnLCH, "CMD", "CMD", "Indicates Channel Command trap flag is set"},
        {K->BIChnTCK, "TCK", "TCK", "Indicates Tape Check trap flag is set"},
        {K->BIChnEOF, "EOF", "EOF", "Indicates End of File trap flag is set"},
        {K->BISL[3], "3", "3", "Sense Light 3"},
        {K->CBSS[5], "ON", "off", "Sense Switch 5"},
    };
    for (const auto& X : Keys) {
      QCOMPARE(X.B->OnCaption(), QString::fromUtf8(X.On));
      QCOMPARE(X.B->OfCaption(), QString::fromUtf8(X.Off));
      QCOMPARE(X.B->toolTip(), QString::fromUtf8(X.Hint));
    }
    // The widths follow what is held: 15 bits for addresses and counts, 36 for a full word, 38 for
    // the accumulator with its two extra bits.
    const struct {
      ui::TDispReg* R;
      const char *Hint;
      int Bits;
    } Regs[] = {
        {K->DRIC, "Address of current instruction", 15},
        {K->DRSR, "Stoarge Regsiter - Current instruction", 36},
        {K->DRAC, "Accumulator register", 38},
        {K->DRMQ, "Multiplier Quotient register", 36},
        {K->DRSI, "Sense Indiicators register", 36},
        {K->DRIR[6], "Index Register 6", 15},
        {K->DRCLR, "Channel Location Register - Address of Current channel command", 15},
        {K->DRCAR, "Channel Address Register - Address of word being transferred", 15},
        {K->DRCCR, "Channel Command Register - Currently executing channel command", 15},
        {K->DRCWR, "Channel Word Register - Word count left to transfer", 15},
        {K->DRCDR, "Channel Data Register - Data word currently being transferred", 36},
    };
    for (const auto& X : Regs) {
      QCOMPARE(X.R->toolTip(), QString::fromUtf8(X.Hint));
      QCOMPARE(X.R->State().ValueBits(), X.Bits);
    }
    for (ui::TDispReg* R : Displays()) {
      QVERIFY(R->ShowLgd());
      QVERIFY(R->Compact());
      QCOMPARE(R->BitWidth(), 10);
      QCOMPARE(R->LedWidth(), 8);
      QCOMPARE(R->BitHeight(), 16);
      QCOMPARE(R->LedHeight(), 12);
      QCOMPARE(R->BitFont().pixelSize(), 7);
      QCOMPARE(R->BitFont().family(), QStringLiteral("Terminal"));
      QCOMPARE(R->ValFont().pixelSize(), 8);
      QCOMPARE(R->ValFont().family(), QStringLiteral("Lucida Console"));
      QVERIFY(!R->HexMode());
    }
    // Channel buttons are numbered from 1, so 'A' + I - 1 gives A for 1 and H for 8.
    for (int I = 1; I <= 8; ++I) {
      QCOMPARE(K->RBCh[I]->text(), QString(QChar('A' + I - 1)));
      QCOMPARE(K->RBCh[I]->toolTip(), QStringLiteral("Display Channel ") + QChar('A' + I - 1));
    }
    QVERIFY(K->RBCh[1]->isChecked());
    QCOMPARE(K->CBSSAsk->text(), QStringLiteral("Show"));
    QCOMPARE(K->CBSSAsk->toolTip(), QStringLiteral("Indicate when Sense Switches are tested (slower)"));
    QCOMPARE(K->PBShowControl->text(), QStringLiteral("Show Control"));
    QCOMPARE(K->PBShowControl->toolTip(), QStringLiteral("Show the Control form"));
    QVERIFY(!K->PBShowControl->isVisible());
    // The captions are looked up by text among all labels, so their order and place do not matter.
    // T is also the failure message and names the missing one.
    QStringList Texts;
    for (QLabel* L : K->findChildren<QLabel*>()) Texts << L->text();
    for (const char* T : {"IC", "SR", "AC", "MQ", "SI", "IR1", "IR7", "CLR", "CAR", "CCR", "CWR", "CDR", "Sense",
                          "Lights", "Switches:", "Instruction Count:"})
      QVERIFY2(Texts.contains(QString::fromUtf8(T)), T);
  }

  void theAccumulatorShows38Bits39CellsAnd14Digits() {
    const cmps::TDispRegState& S = K->DRAC->State();
    QCOMPARE(S.ValueBits(), 38);
    QCOMPARE(S.Cells(), 39);
    QCOMPARE(int(S.VALDIGS), 14);
    cpu::RegAC = 01000000000007;  // Q and the low bits
    cpu::SgnAC = true;
    K->UpdateDisplays();
    // The sign takes bit 37, just above Q in bit 36. Together they make the octal digit 3 in front
    // of twelve more, and a leading zero fills the text to 14 digits.
    QCOMPARE(K->DRAC->Value(), qint64(01000000000007) | qint64(1) << 37);
    QCOMPARE(K->DRAC->ShownText(), QStringLiteral("03000000000007"));
  }

  void resetAndClear() {
    // A marker in core tells the two keys apart: Reset must leave the 5 alone, Clear must wipe it.
    core::Core[0100] = 5;
    cpu::SetIC(0123, TCNONE);
    Click(K->BIReset);
    QCOMPARE(K->StatusText(), QStringLiteral("Reset complete"));
    QCOMPARE(core::Core[0100], TWord(5));
    // Compared with the machine's own counter and not with a fixed address: what matters is that
    // the display follows the reset.
    QCOMPARE(K->DRIC->Value(), qint64(cpu::InstCtr));
    Click(K->BIClear);
    QCOMPARE(K->StatusText(), QStringLiteral("Clear & Reset complete"));
    QCOMPARE(K->SBStatus->toolTip(), K->StatusText());  // the whole text, however long
    QCOMPARE(core::Core[0100], TWord(0));
  }

  void loadCardRunsTheDeckAndTheLoadKeysWaitForReset() {
    const assembler::TAssembly A = Assembled();
    QVERIFY(A.Ok());
    // The deck must be written and opened on the reader before the key is clicked, because the
    // click loads and runs it to its halt.
    WriteFileAtomic(D->File("Files/Cards/SUM.CBN"), assembler::DeckBytes(A.Image, "SUM"));
    Attach(01321, D->File("Files/Cards/SUM.CBN"));
    Click(K->BILoadCard);
    QCOMPARE(K->StatusText(), QStringLiteral("Stopped - Press Start"));
    // The loop adds 10, 9 and so on down to 1, which is 55. The last CLA brings the sum into the
    // accumulator, and SLN2 lights the lamp checked next.
    QCOMPARE(core::Core[*A.Symbols.Find("SUM")], TWord(55));
    QVERIFY(K->BISL[2]->State());
    QCOMPARE(K->DRAC->Value(), qint64(55));
    QVERIFY(!K->BILoadCard->isVisible());
    QVERIFY(!K->BILoadTape->isVisible());
    QVERIFY(!K->BIRun->State());
    Click(K->BIReset);
    QVERIFY(K->BILoadCard->isVisible());
    QVERIFY(K->BILoadTape->isVisible());
  }

  void loadTapeNeedsItsDriveAndThenRuns() {
    Click(K->BILoadTape);  // no tape unit at 01221
    QCOMPARE(D->Host->Messages.size(), size_t(1));
    QCOMPARE(cpu::InstCount, int64_t(0));
    QVERIFY(!K->BIRun->State());
    // Even a failed load hides the load keys, which is why Reset is clicked below before the
    // second attempt.
    QVERIFY(!K->BILoadTape->isVisible());

    const assembler::TAssembly A = Assembled();
    chan::DefineDevice(01201, chan::DT729);
    WriteFileAtomic(D->File("Files/Tapes/SUM.BIN"), assembler::TapeBytes(A.Image));
    Attach(01201, D->File("Files/Tapes/SUM.BIN"));
    Click(K->BIReset);
    Click(K->BILoadTape);
    QCOMPARE(core::Core[*A.Symbols.Find("SUM")], TWord(55));
    QCOMPARE(K->StatusText(), QStringLiteral("Stopped - Press Start"));
  }

  void loadTapeLoadsFromTheDriveChosen() {
    QCOMPARE(K->CBLoadUnit->currentText(), QStringLiteral("A1"));
    QVERIFY(K->CBLoadUnit->geometry().bottom() < K->SBStatus->y());  // inside the window
    const assembler::TAssembly A = Assembled();
    // Only B1 gets a tape in this test, so the sum can come from no other drive.
    chan::DefineDevice(02201, chan::DT729);
    WriteFileAtomic(D->File("Files/Tapes/SUM.BIN"), assembler::TapeBytes(A.Image));
    Attach(02201, D->File("Files/Tapes/SUM.BIN"));
    K->CBLoadUnit->setCurrentText(QStringLiteral("B1"));
    Click(K->BILoadTape);
    QCOMPARE(core::Core[*A.Symbols.Find("SUM")], TWord(55));
    QCOMPARE(K->StatusText(), QStringLiteral("Stopped - Press Start"));
    QVERIFY(chan::GetDeviceRef(02201, true)->DataPosn() > 0);  // B1 was read
  }

  void startStopsTheMachineWhenPressedAgain() {
    // This jump to itself never ends on its own. The click on Start below returns only because the
    // scheduled callback presses the key a second time.
    core::Core[0100] = Inst(0020, 0100);  // TRA *
    cpu::SetIC(0100, TCNONE);
    bool Running = false, KeysHidden = false, ShowsStop = false;
    QString Status;
    // No address is negative, so the value shows if the callback never ran.
    qint64 ShownIC = -1;
    // Must be scheduled before Start is clicked, as that click does not return while the machine
    // runs. The callback only notes what it sees, since a failed check inside it would leave the
    // callback and not the test.
    Later(200, [&] {
      Running = cpu::CPURunning;
      ShownIC = K->DRIC->Value();  // drawn while running
      KeysHidden = !K->BIReset->isVisible() && !K->BIClear->isVisible() && !K->BIPowerOff->isVisible();
      ShowsStop = K->BIStart->State() && K->BIRun->State();
      Status = K->StatusText();
      Click(K->BIStart);
    });
    Click(K->BIStart);  // returns when the machine has stopped
    QVERIFY(Running);
    QVERIFY(KeysHidden);
    QVERIFY(ShowsStop);
    QCOMPARE(Status, QStringLiteral("Operating..."));
    QCOMPARE(ShownIC, qint64(0100));
    QVERIFY(!cpu::CPURunning);
    // Shows that the machine really worked between the two presses. The counter stays at 0100
    // because the one instruction jumps to its own address.
    QVERIFY(cpu::InstCount > 1000);
    QCOMPARE(cpu::InstCtr, TAddr(0100));
    QVERIFY(!K->BIStart->State());
    QVERIFY(!K->BIRun->State());
    QVERIFY(K->BIReset->isVisible() && K->BIClear->isVisible() && K->BIPowerOff->isVisible());
    QCOMPARE(K->DRIC->Value(), qint64(0100));
  }

  void aScriptIsServedWhileTheMachineRunsAndItsStartStopsIt() {
    core::Core[0100] = Inst(0020, 0100);  // TRA *
    cpu::SetIC(0100, TCNONE);
    // PRESS START stands between two stores: the first must happen while the machine loops, and
    // the second must still be carried out after the script has stopped it.
    D->WriteFile("Files/Scripts/POKE.EC7", "CORE [1] = 5\nPRESS START\nCORE [2] = 6\n");
    Later(100, [] { script::ResetAndRunScript("POKE.EC7", script::TParmList{}); });
    Click(K->BIStart);  // the script's messages are handled inside the run
    QVERIFY(!cpu::CPURunning);
    QCOMPARE(core::Core[1], TWord(5));
    // The run may end before the script does, so its last store is checked only once the scripts
    // are idle.
    QVERIFY(UntilScriptsIdle());
    QCOMPARE(core::Core[2], TWord(6));
    QCOMPARE(cpu::InstCtr, TAddr(0100));
  }

  void startIsRefusedAfterAProcessorCheckUntilReset() {
    core::Core[0100] = Inst(0001, 0);  // not an operation
    cpu::SetIC(0100, TCNONE);
    Click(K->BIStart);
    QVERIFY(cpu::CPUCheck);
    QVERIFY(K->BICPUChk->State());
    QVERIFY(!K->StatusText().isEmpty());
    QVERIFY(K->StatusText() != QStringLiteral("Operating..."));
    // The wording is not fixed here. It is kept to show that the refused Start leaves the failure
    // on display and does not replace it with "Operating...".
    const QString Failure = K->StatusText();
    Click(K->BIStart);
    QCOMPARE(K->StatusText(), Failure);
    Click(K->BIReset);
    QVERIFY(!K->BICPUChk->State());
  }

  void senseSwitchesFromTheKeysAndFromScripts() {
    Click(K->CBSS[3]);
    QVERIFY(cpu::RegSS[3]);
    QVERIFY(K->CBSS[3]->State());
    Click(K->CBSS[3]);
    QVERIFY(!cpu::RegSS[3]);
    QVERIFY(!K->CBSS[3]->State());
    // The way a script sets a switch, here number 4 to on. The lamp must follow without an update
    // called by the test.
    msg::EMCMSG(msg::CCSETSENSW, 4, 1);
    QVERIFY(K->CBSS[4]->State());
  }

  void aSwitchFlashesRedOnItsFirstTestOnly() {
    std::vector<std::pair<int, std::pair<uint, uint>>> Seen;
    // The flash is over by the time the click on Start returns. The pauses are the moments at
    // which it can be seen, so each is noted with the lamp's colours at that time.
    D->Host->OnSleep = [&](int MS) { Seen.push_back({MS, Colours(K->CBSS[2])}); };
    const auto Own = Colours(K->CBSS[2]);
    // Ten tests of switch 2 in a row, then a halt.
    for (int I = 0; I < 10; ++I) core::Core[0100 + I] = Inst(0760, 0162);
    // Ten tests fill 0100 to 0111, so the halt goes to 0112, which is 0100 plus ten in octal.
    core::Core[0112] = Inst(0420);
    cpu::SetIC(0100, TCNONE);
    Click(K->CBSSAsk);  // with "Show", tests this close together still flash once
    QVERIFY(cpu::SSAlert);
    Click(K->BIStart);
    // Both the lit and the dark colour turn red, so the flash is seen whichever way the switch is
    // set.
    const std::pair<uint, uint> Red{0x0000FF, 0x0000FF};
    // Ten tests give just one flash, which is two pauses: 500 with the lamp red, then 5 with its
    // own colours back.
    QCOMPARE(Seen.size(), size_t(2));
    QCOMPARE(Seen[0].first, 500);
    QVERIFY(Seen[0].second == Red);
    QCOMPARE(Seen[1].first, 5);
    QVERIFY(Seen[1].second == Own);
  }

  void withShowTestsFarApartFlashBriefly() {
    std::vector<int> Pauses;
    D->Host->OnSleep = [&](int MS) { Pauses.push_back(MS); };
    // SWT 1; AXT 600,1; TIX *,1,1; SWT 1; HPR
    const TWord Words[] = {Inst(0760, 0161), Inst(0774, 600, 1), PInst(2, 0102, 1, 1), Inst(0760, 0161),
                           Inst(0420)};
    for (int I = 0; I < 5; ++I) core::Core[0100 + I] = Words[I];
    cpu::SetIC(0100, TCNONE);
    Click(K->CBSSAsk);
    Click(K->BIStart);
    // The first test gives 500 and 5, the later one the shorter 25 and 5.
    QCOMPARE(Pauses, (std::vector<int>{500, 5, 25, 5}));
    Pauses.clear();
    Click(K->CBSSAsk);  // without "Show": only the first test after a reset flashes
    // Without this reset the switch would already count as tested, and no flash would be seen at
    // all.
    Click(K->BIReset);
    cpu::SetIC(0100, TCNONE);
    Click(K->BIStart);
    QCOMPARE(Pauses, (std::vector<int>{500, 5}));
  }

  void hexAndOctal() {
    Click(K->BIHexMode);
    QVERIFY(K->BIHexMode->State());
    // The sense indicators stay octal while all the other displays change.
    for (ui::TDispReg* R : Displays()) QCOMPARE(R->HexMode(), R != K->DRSI);
    // Fifteen bits need four hex digits, so 077777 reads 7FFF; in octal it takes five.
    QCOMPARE(int(K->DRIC->State().VALDIGS), 4);
    cpu::SetIC(077777, TCNONE);
    K->UpdateDisplays();
    QCOMPARE(K->DRIC->ShownText(), QStringLiteral("7FFF"));
    Click(K->BIHexMode);
    QVERIFY(!K->BIHexMode->State());
    for (ui::TDispReg* R : Displays()) QVERIFY(!R->HexMode());
    // The value has not changed since the last update, so the click alone must redraw it in octal.
    QCOMPARE(K->DRIC->ShownText(), QStringLiteral("77777"));
  }

  void channelButtonsChooseTheChannelShown() {
    // The two channels hold different addresses, so the display tells which one it is reading.
    chan::Channels[1]->LocnReg = 0111;
    chan::Channels[2]->LocnReg = 0222;
    chan::Channels[2]->DataReg = 0123456701234;
    Click(K->RBCh[2]);
    QCOMPARE(int(console::DispChan), 2);
    QCOMPARE(K->DRCLR->Value(), qint64(0222));
    QCOMPARE(K->DRCDR->Value(), qint64(0123456701234));
    Click(K->RBCh[1]);
    QCOMPARE(K->DRCLR->Value(), qint64(0111));
    Click(K->RBCh[6]);  // not installed: the displays keep what they show
    // The choice itself is taken even though there is nothing to show for it.
    QCOMPARE(int(console::DispChan), 6);
    QCOMPARE(K->DRCLR->Value(), qint64(0111));
  }

  // While the machine runs the panel is drawn once a frame: each update
  // here waits for the next frame.
  void UpdateRunning() {
    // Two milliseconds more than a frame, so that the update does not fall within the frame drawn
    // before.
    QTest::qWait(console::FrameMs + 2);
    K->UpdateDisplays();
  }

  void channelLampsAreHeldWhileRunningAndShowTheChannelWhenStopped() {
    chan::TChannel& A = *chan::Channels[1];
    // The counter is a global and outlives the desktop of an earlier test; a value left in it
    // would change how long the lamp is held.
    console::BIChnAct_Ctr = {};  // as after a fresh start, before any update
    // Nothing is executed here. The flag alone makes the updates treat the machine as running.
    cpu::CPURunning = true;
    A.Active = true;
    UpdateRunning();
    QVERIFY(K->BIChnAct->State());
    A.Active = false;
    UpdateRunning();
    QVERIFY(!K->BIChnAct->State());  // at once the first time
    A.Active = true;
    UpdateRunning();
    A.Active = false;
    for (int I = 0; I < 3; ++I) {
      UpdateRunning();
      QVERIFY(K->BIChnAct->State());  // held after short activity
    }
    // With the machine stopped there is no holding: the same lamp that stayed lit for three
    // updates must go out on the next one.
    cpu::CPURunning = false;
    K->UpdateDisplays();
    QVERIFY(!K->BIChnAct->State());  // the machine stopped: the channel as it is
  }

  void theChannelStopKeyShowsWhileAChannelWorksAndCancelsItsLoop() {
    QVERIFY(!K->BIChnStop->isVisible());
    chan::Channels[1]->Active = true;
    // No channel program runs, so the channel's own flag and the processor's are both set by hand,
    // and both are taken back at the end.
    cpu::ChnlActive = true;
    K->UpdateDisplays();
    QVERIFY(K->BIChnStop->isVisible());
    for (ui::TButnInd* B : {K->BIChnStop, K->BIChnAct}) {
      // Cleared for each key in turn; otherwise the second would pass on the flag set by the
      // first.
      chan::ChannelStop = false;
      Click(B);
      QVERIFY(chan::ChannelStop);
    }
    chan::Channels[1]->Active = false;
    cpu::ChnlActive = false;
    K->UpdateDisplays();
    QVERIFY(!K->BIChnStop->isVisible());
  }

  void whileRunningTheInstructionCountEveryTwentiethUpdate() {
    cpu::CPURunning = true;
    cpu::InstCount = 1234567;
    int Updates = 0;
    // Where the cadence stands at the start is not known. The loop runs to the update that writes
    // the count, and the limit of 21 ends it if none does.
    while (K->LAInstCount->text().trimmed() != QStringLiteral("1,234,567") && Updates < 21) {
      UpdateRunning();
      ++Updates;
    }
    QCOMPARE(K->LAInstCount->text().trimmed(), QStringLiteral("1,234,567"));
    cpu::InstCount = 2000000;
    // Counted from that refresh, 19 more updates must keep the old number and the twentieth must
    // show the new one.
    for (int I = 0; I < 19; ++I) UpdateRunning();
    QCOMPARE(K->LAInstCount->text().trimmed(), QStringLiteral("1,234,567"));
    UpdateRunning();
    QCOMPARE(K->LAInstCount->text().trimmed(), QStringLiteral("2,000,000"));
    cpu::CPURunning = false;
  }

  // After Start the count, the registers and the lamps are the machine's
  // final ones, whatever the update cadence was when it stopped.
  void aRunEndsOnTheMachinesFinalCount() {
    const assembler::TAssembly A = Assembled();
    QVERIFY(A.Ok());
    // The program goes straight into core, with no loader whose instructions would add to the
    // count.
    for (const auto& [Addr, Word] : A.Image.All()) core::Core[Addr] = Word;
    // The program clears SUM and sets its index register itself, so it can be run again and gives
    // 55 each time. Only the instruction counter has to be put back to 0100.
    for (int Run = 0; Run < 3; ++Run) {
      cpu::SetIC(0100, TCNONE);
      Click(K->BIStart);
      QCOMPARE(K->StatusText(), QStringLiteral("Stopped - Press Start"));
      QCOMPARE(K->LAInstCount->text().trimmed(),
               QString::fromStdString(console::InstCountText(cpu::InstCount)).trimmed());
      QCOMPARE(K->DRIC->Value(), qint64(cpu::InstCtr));
      QCOMPARE(K->DRAC->Value(), qint64(55));
    }
  }

  // The machine time beside the count: 7090 cycles of 2.18 microseconds.
  void theMachineTimeWithTheCount() {
    cpu::CPUType = 7090;
    // 1,000,000,000 cycles of 2.18 microseconds are 2180 seconds, or 36 minutes and 20 seconds.
    cpu::Cycles = 1000000000;  // 2180 s
    int Updates = 0;
    while (K->LAMachineTime->text() != QStringLiteral("0:36:20.000") && Updates < 20) {
      // Called without waiting for a frame, since the machine is stopped. The time is not written
      // on each update, so up to 20 are allowed.
      K->UpdateDisplays();
      ++Updates;
    }
    QCOMPARE(K->LAMachineTime->text(), QStringLiteral("0:36:20.000"));
    QVERIFY(K->LAMachineTime->isVisible());
    // Both are globals that outlive this desktop, so they are not left at the values used here.
    cpu::CPUType = 7094;
    cpu::Cycles = 0;
  }
};

// Supplies main with the application object and runs the private slots one after another in a
// single process, which is why globals changed by one test can reach the next.
QTEST_MAIN(TestConsole)
#include "test_console.moc"
