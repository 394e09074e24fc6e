// The control panel: its controls, the start-up sequence, the window boxes
// with the registry, the run mode boxes, the true factor's up-down, Stop
// Script, Hide and Power Off, clicked as the operator would.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "DesktopTestSupport.h"
#include "channels/DevTAP.h"
#include "channels/XChanDevs.h"
#include "views/ConsolePanel.h"
#include "views/ControlPanel.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "desktop/ui/ButnInd.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

using namespace orvix;
using namespace orvix::forms;
using namespace orvix::test;

namespace {

// Notes whether a widget has been shown.
class TShowWatch : public QObject {
 public:
  // Put the watch on before the widget can show: a filter sees only the events that come after it
  // is installed.
  explicit TShowWatch(QWidget* W) { W->installEventFilter(this); }
  operator bool() const { return Shown; }

 protected:
  // The flag is set and not cleared again, so a window that was shown and has since been hidden
  // still counts as shown. Returning false lets the event go on to the widget, which would
  // otherwise not act on its own Show.
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Show) Shown = true;
    return false;
  }

 private:
  bool Shown = false;
};

}  // namespace

// Clicks the panel's controls and checks the effect in the windows, in the machine's global state
// (cpu, core, trace, script) and in files. Each test has its own TDesktop, made by init and
// dropped by cleanup. Tests that need a started machine call PowerOn first; those about the
// start-up itself prepare files or timers and then call Program->StartUp, because StartUp reads
// the script and settings and runs through the splash before it returns. What happens later
// through the event loop is awaited with RunUntil or UntilScriptsIdle before it is checked.
class TestControlPanel : public QObject {
  Q_OBJECT

  std::unique_ptr<TDesktop> D;

 private slots:
  void init() { D = std::make_unique<TDesktop>(); }
  void cleanup() { D.reset(); }

  void captionsHintsAndSize() {
    ui::TControlForm& C = D->Control();
    QCOMPARE(C.windowTitle(), QStringLiteral("RID 7094 Azedazud - Control Panel"));
    QCOMPARE(C.size(), QSize(500, 187));
    QVERIFY(C.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(C.windowFlags() & Qt::WindowCloseButtonHint));
    const struct {
      QWidget* W;
      const char* Caption;
      const char* Hint;
    } Controls[] = {
        {C.PBAbout, "About", "Show program information"},
        {C.PBEditor, "Editor", "Show/Hide text editor window"},
        {C.PBStopScript, "Stop Script", "Stop the running script"},
        {C.PBHide, "Hide", "Hide this form (console can redisplay)"},
        {C.PBSaveState, "Save State...", "Save the whole machine to a file"},
        {C.PBRestoreState, "Restore State...", "Restore the whole machine from a saved file"},
        {C.CBTraceScrs, "Script Tracing", "Record each script command in the trace log"},
        {C.CBAuto, "Auto", "On=Normal running, Off=Single Step"},
        {C.CBSlow, "Slow", "Run system very slowly"},
    };
    for (const auto& X : Controls) {
      // The table holds plain QWidget pointers, so the caption is read through the "text"
      // property, which buttons and check boxes both have.
      QCOMPARE(X.W->property("text").toString(), QString::fromUtf8(X.Caption));
      QCOMPARE(X.W->toolTip(), QString::fromUtf8(X.Hint));
    }
    // The power indicator has one caption for on and one for off, so it does not fit the table
    // above.
    QCOMPARE(C.BIPwrOff->OnCaption(), QStringLiteral("Power Off"));
    QCOMPARE(C.BIPwrOff->OfCaption(), QStringLiteral("Pwr Off"));
    QCOMPARE(C.BIPwrOff->toolTip(), QStringLiteral("Shut down Emulator"));
    QCOMPARE(C.UDTrueFact->toolTip(), QStringLiteral("Change \"True Factor\" - Less is more realistic, but slower"));
    QCOMPARE(C.STTrueFact->toolTip(), QStringLiteral("\"True Factor\" - Number of instructions per display update"));
    QStringList Texts;
    for (QLabel* L : C.findChildren<QLabel*>()) Texts << L->text();
    QVERIFY(Texts.contains(QStringLiteral("True factor:")));
    QVERIFY(Texts.contains(QStringLiteral("(The number of data updates per actual display update)")));
    QStringList Groups;
    for (QGroupBox* G : C.findChildren<QGroupBox*>()) Groups << G->title();
    // The whole list is compared, so an extra group, a missing one or another order fails; the
    // label texts above need only be among those found.
    QCOMPARE(Groups, (QStringList{"Hardware windows:", "Control windows:", "Miscellaneous windows:"}));
    // Each window box carries its window's identifier.
    const struct {
      TFormID FI;
      const char* Caption;
    } Boxes[] = {{FICONSOLE, "Console"},   {FIREADER, "Reader"},        {FIPUNCH, "Punch"},
                 {FIPRINTER, "Printer"},
                 {FITAPEDRVS, "TapeDrives"}, {FICONFIG, "Config"},      {FITEXTEDIT, "Editor"},
                 {FISCRIPT, "Script Dialog"}, {FITAPEVIEW, "TapeViewer"}, {FITRACE, "Trace"},
                 {FICOREVIEW, "CoreView"},   {FICOREPLOT, "CorePlot"},  {FISTOPS, "Stops"}};
    // FormCBList is indexed by TFormID, and the tag must repeat that index: a box stored in the
    // wrong slot fails on its caption, a wrong tag on the second check.
    for (const auto& B : Boxes) {
      QCOMPARE(C.FormCBList[B.FI]->text(), QString::fromUtf8(B.Caption));
      QCOMPARE(C.FormCBList[B.FI]->property("tag").toInt(), int(B.FI));
    }
    // The panel has no box for itself, so code that walks FormCBList must not dereference this
    // entry.
    QVERIFY(C.FormCBList[FICONTROL] == nullptr);
    QVERIFY(C.CBAuto->isChecked());
    // isVisibleTo tells whether the button would show if the panel did. isVisible is false for any
    // child of a hidden window and would prove nothing here.
    QVERIFY(!C.PBStopScript->isVisibleTo(&C));
  }

  // The script's only effect is the 5 in word 1, which serves below as the sign that it ran.
  void startUpLeavesControlAndConsoleAndRunsTheStartUpScript() {
    D->WriteFile("Files/Scripts/OrvDemo.EC7", "CORE [1] = 5\n");
    // Installed before StartUp, since the splash is hidden again by the time StartUp returns and
    // its showing could no longer be seen.
    TShowWatch SplashShown(&D->Splash());
    D->Program->StartUp();
    // The start-up waited for the splash's timer to hide it.
    QVERIFY(SplashShown);
    QVERIFY(!D->Splash().Timing());
    QVERIFY(!D->Splash().isVisible());
    QVERIFY(FileExists(D->File("Bin/Orvix.INI")));
    for (int I = 0; I < FormCount; ++I)
      QCOMPARE(FormVisible(TFormID(I)), I == FICONTROL || I == FICONSOLE);
    QVERIFY(D->Control().isVisible());
    QVERIFY(D->Console().isVisible());
    QVERIFY(D->Control().FormCBList[FICONSOLE]->isChecked());
    QVERIFY(cpu::AutoMode);  // the Console box's action took the Auto box
    QVERIFY(D->Control().CBSlow->isEnabled());
    QCOMPARE(D->Control().STTrueFact->text(), QStringLiteral("1000"));
    QCOMPARE(D->Console().StatusText(), QStringLiteral("Reset complete"));
    // The script may still be running when StartUp returns, so word 1 is read only after the
    // scripts are idle.
    QVERIFY(UntilScriptsIdle());
    QCOMPARE(core::Core[1], TWord(5));
    QVERIFY(control::Initialized);
    // Once is all.
    core::Core[1] = 0;
    // Word 1 was set to zero just before, so a second run of the start-up script would show as a
    // 5.
    D->Program->StartUp();
    QVERIFY(UntilScriptsIdle());
    QCOMPARE(core::Core[1], TWord(0));
  }

  // Two clicks on each box must bring window and tick back to where they were. The checks go by
  // Was and not by a fixed value, because some windows are already up after PowerOn.
  void everyWindowBoxShowsAndHidesItsWindow() {
    D->PowerOn();
    ui::TControlForm& C = D->Control();
    for (int I = 1; I < FormCount; ++I) {
      const auto FI = TFormID(I);
      QCheckBox* B = C.FormCBList[FI];
      const bool Was = FormVisible(FI);
      Click(B);
      QCOMPARE(FormVisible(FI), !Was);
      QCOMPARE(B->isChecked(), !Was);
      Click(B);
      QCOMPARE(FormVisible(FI), Was);
      QCOMPARE(B->isChecked(), Was);
    }
    Click(C.FormCBList[FITRACE]);
    // The Trace and CorePlot boxes do more than show a window: they also switch on the flags
    // TracDisp and PlotDisp.
    QVERIFY(trace::TracDisp);
    QVERIFY(D->W().Trace->isVisible());
    Click(C.FormCBList[FICOREPLOT]);
    QVERIFY(core::PlotDisp);
    QVERIFY(D->W().CorePlot->isVisible());
    Click(C.FormCBList[FISTOPS]);
    QVERIFY(D->Stops().isVisible());
    // A window shown elsewhere ticks its box.
    HideForm(FITRACE);
    QVERIFY(!C.FormCBList[FITRACE]->isChecked());
    QVERIFY(!trace::TracDisp);
    ShowForm(FIPRINTER);
    QVERIFY(C.FormCBList[FIPRINTER]->isChecked());
  }

  void autoAndSlowActAtOnce() {
    D->PowerOn();
    ui::TControlForm& C = D->Control();
    QVERIFY(cpu::AutoMode);
    Click(C.CBAuto);
    QVERIFY(!C.CBAuto->isChecked());
    QVERIFY(!cpu::AutoMode);
    // Slow can be chosen only in automatic running, so its box is disabled as long as Auto is off.
    QVERIFY(!C.CBSlow->isEnabled());
    Click(C.CBAuto);
    QVERIFY(cpu::AutoMode);
    QVERIFY(C.CBSlow->isEnabled());
    Click(C.CBSlow);
    QVERIFY(cpu::SlowMode);
    Click(C.CBSlow);
    QVERIFY(!cpu::SlowMode);
  }

  // The step depends on the value it starts from, so the way down need not retrace the way up:
  // 1000 goes up by 100 to 1100, then by 500 to 1600; going down, 1600 drops by 500 to 1100 and
  // again by 500 to 600.
  void trueFactorUpDown() {
    D->PowerOn();
    ui::TControlForm& C = D->Control();
    Click(C.UDTrueFact->Up);
    QCOMPARE(C.STTrueFact->text(), QStringLiteral("1100"));
    QCOMPARE(int(cpu::TrueFact), 1100);
    Click(C.UDTrueFact->Up);
    QCOMPARE(C.STTrueFact->text(), QStringLiteral("1600"));
    Click(C.UDTrueFact->Down);
    Click(C.UDTrueFact->Down);
    QCOMPARE(C.STTrueFact->text(), QStringLiteral("600"));
    // 600 to 100 by hundreds, 100 to 10 by tens, then one at a time.
    for (int I = 0; I < 5 + 9 + 1; ++I) Click(C.UDTrueFact->Down);
    QCOMPARE(C.STTrueFact->text(), QStringLiteral("9"));
    // Eight clicks bring 9 down to 1, the lowest value; the ninth falls on a disabled button and
    // must change nothing.
    for (int I = 0; I < 9; ++I) Click(C.UDTrueFact->Down);
    QCOMPARE(int(cpu::TrueFact), 1);
    QVERIFY(!C.UDTrueFact->Down->isEnabled());
    // Sets a value near the upper end without the many clicks from 1. One step up from there
    // reaches the limit of 9000, where Up is disabled and a further click has no effect.
    control::UDTrueFactClick(Views.Control, Machine, 8500);
    Click(C.UDTrueFact->Up);
    QCOMPARE(C.STTrueFact->text(), QStringLiteral("9000"));
    QVERIFY(!C.UDTrueFact->Up->isEnabled());
    Click(C.UDTrueFact->Up);
    QCOMPARE(int(cpu::TrueFact), 9000);
  }

  void scriptTracingBox() {
    QVERIFY(!trace::TraceScrs);
    Click(D->Control().CBTraceScrs);
    QVERIFY(trace::TraceScrs);
    Click(D->Control().CBTraceScrs);
    QVERIFY(!trace::TraceScrs);
  }

  void stopScriptIsShownWhileAScriptRunsAndEndsIt() {
    D->PowerOn();
    ui::TControlForm& C = D->Control();
    // DISPLAY opens the dialog and holds the script there, so the store into word 1 is reached
    // only if the script goes on. The zero at the end shows that Stop Script ended it and did not
    // merely continue it.
    D->WriteFile("Files/Scripts/WAIT.EC7", "DISPLAY 'waiting'\nCORE [1] = 1\n");
    script::ResetAndRunScript("WAIT.EC7", script::TParmList{});
    QVERIFY(RunUntil([] { return FormVisible(FISCRIPT); }));
    QVERIFY(C.PBStopScript->isVisible());
    Click(C.PBStopScript);
    QVERIFY(UntilScriptsIdle());
    // The button's hiding is awaited separately, as it may come after the scripts have gone idle.
    QVERIFY(RunUntil([&] { return !C.PBStopScript->isVisible(); }));
    QCOMPARE(core::Core[1], TWord(0));
  }

  void closingThePanelHidesItAsHideDoes() {
    D->PowerOn();
    // The console is hidden first, so that its being visible afterwards can only come from closing
    // the panel.
    HideForm(FICONSOLE);
    D->Control().close();
    QVERIFY(!D->Control().isVisible());
    QVERIFY(D->Console().isVisible());
    QVERIFY(D->Console().PBShowControl->isVisible());
    QVERIFY(!D->Control().PoweredOff());
  }

  void hideBringsTheConsoleWithShowControlAndF1BringsThePanelBack() {
    D->PowerOn();
    ui::TControlForm& C = D->Control();
    ui::TConsoleForm& K = D->Console();
    HideForm(FICONSOLE);
    Click(C.PBHide);
    QVERIFY(!C.isVisible());
    QVERIFY(K.isVisible());
    QVERIFY(K.PBShowControl->isVisible());
    Click(K.PBShowControl);
    QVERIFY(C.isVisible());
    QVERIFY(!K.PBShowControl->isVisible());
    Click(C.PBHide);
    // The key goes to a check box and not to the window, so F1 must work wherever the focus lies
    // in the console.
    QTest::keyClick(K.CBSSAsk, Qt::Key_F1);  // from a control of the console
    QVERIFY(C.isVisible());
    QVERIFY(FormVisible(FICONTROL));
  }

  void editorButtonShowsAndHidesTheEditor() {
    Click(D->Control().PBEditor);
    QVERIFY(FormVisible(FITEXTEDIT));
    QVERIFY(D->Control().FormCBList[FITEXTEDIT]->isChecked());
    Click(D->Control().PBEditor);
    QVERIFY(!FormVisible(FITEXTEDIT));
  }

  void powerOffSavesTheSettingsAndAModifiedTapeImage() {
    D->PowerOn();
    // With the old file gone, the settings read back below must have been written by Power Off.
    std::filesystem::remove(D->File("Bin/Orvix.INI"));
    // The four numbers are left, top, width and height: 111 comes back as Trace.Lft and 555 as
    // Trace.Wid.
    SetFormBounds(FITRACE, {111, 222, 555, 244});
    chan::DefineDevice(01201, chan::DT729);
    D->WriteFile("Files/Tapes/T.BIN", std::string("\xC1\x41", 2));
    chan::TIOControl Open;
    Open.DevAddr = 01201;
    Open.IOAction = chan::FCOPEN;
    const std::string Name = D->File("Files/Tapes/T.BIN");
    // StrParm is a pointer, so Name must outlive the DeviceControl call that opens the tape.
    Open.StrParm = &Name;
    chan::GetDeviceRef(01201, true)->DeviceControl(Open);
    chan::TDevice& Tape = *chan::GetDeviceRef(01201, true);
    const uint8_t More[] = {077, 077, 077};
    Tape.PutBytes(More, 3);
    // The tape's bytes are copied before Power Off; afterwards the file on disk must match them
    // exactly, including the three just put.
    const std::string Written = Tape.IOStream.Bytes();

    Click(D->Control().BIPwrOff);

    QVERIFY(D->Control().PoweredOff());
    QVERIFY(D->Control().BIPwrOff->State());
    QVERIFY(!D->Control().isVisible());
    TIniFile Ini(D->File("Bin/Orvix.INI"));
    Ini.Load();
    QCOMPARE(Ini.ReadInteger("Forms", "Trace.Lft", 0), 111);
    QCOMPARE(Ini.ReadInteger("Forms", "Trace.Wid", 0), 555);
    QCOMPARE(ReadWholeFile(D->File("Files/Tapes/T.BIN")), Written);
    // Power Off must also tell the script thread to end, or the program could not finish.
    QVERIFY(script::OCLThread->Terminated());
  }

  void saveAndRestoreStateTakeTheMachineToAFileAndBack() {
    D->PowerOn();
    cpu::SetAC(01234);
    core::Core[0100] = 0777;
    const std::string FN = D->File("M.STATE");
    // DialogChoices stands in for the operator's answer to the file dialog. A choice serves one
    // dialog, which is why it is set again before each click.
    D->Host->DialogChoices = {FN};
    Click(D->Control().PBSaveState);
    QVERIFY(FileExists(FN));
    // Register and word are cleared between saving and restoring, so the values checked below must
    // come from the file.
    cpu::SetAC(0);
    core::Core[0100] = 0;
    D->Host->DialogChoices = {FN};
    Click(D->Control().PBRestoreState);
    QCOMPARE(cpu::RegAC, TWord(01234));
    QCOMPARE(core::Core[0100], TWord(0777));
    QVERIFY(D->Host->ErrorPanels.empty());

    // A file that is no state: said on the error panel, the machine kept.
    D->WriteFile("M.STATE", "HELLO\n");
    D->Host->DialogChoices = {FN};
    Click(D->Control().PBRestoreState);
    QCOMPARE(D->Host->ErrorPanels.size(), size_t(1));
    // rfind with position 0 can match only at the very start, so this checks how the message
    // begins and leaves its remainder open.
    QVERIFY(D->Host->ErrorPanels[0].rfind("Restore State: Cannot restore the machine state from", 0) == 0);
    QCOMPARE(cpu::RegAC, TWord(01234));
    // A cancelled dialog does nothing.
    Click(D->Control().PBRestoreState);
    QCOMPARE(D->Host->ErrorPanels.size(), size_t(1));
  }

  void aSettingsFileThatCannotBeWrittenAsksBeforePoweringOff() {
    D->PowerOn();
    std::filesystem::remove(D->File("Bin/Orvix.INI"));
    // A directory of the same name makes opening the file for writing fail. The file has to be
    // removed first to free the name.
    std::filesystem::create_directory(D->File("Bin/Orvix.INI"));  // cannot be written

    Click(D->Control().BIPwrOff);  // answered No
    QCOMPARE(D->Host->Messages.size(), size_t(1));
    QVERIFY(D->Host->Messages[0].find("Power off anyway?") != std::string::npos);
    QVERIFY(!D->Control().PoweredOff());
    // After a No the indicator must go back to off and the panel stay up, so that the operator can
    // go on or try again.
    QVERIFY(!D->Control().BIPwrOff->State());
    QVERIFY(D->Control().isVisible());

    D->Host->Answer = TMsgResult::Yes;
    Click(D->Control().BIPwrOff);
    QVERIFY(D->Control().PoweredOff());
    QVERIFY(script::OCLThread->Terminated());
  }

  void aSettingsFileThatCannotBeWrittenDoesNotStopTheStartUp() {
    std::filesystem::create_directory(D->File("Bin/Orvix.INI"));  // in the way of the file
    D->Program->StartUp();
    QVERIFY(control::Initialized);
    // The failure is reported to the operator, but the start-up carries on to the panel and the
    // console.
    QVERIFY(D->Host->Messages[0].find("could not be written") != std::string::npos);
    QVERIFY(D->Control().isVisible());
    QVERIFY(D->Console().isVisible());
  }

  void aSplashWhoseTimeRanOutBeforeItShowedDoesNotHoldTheStartUp() {
    QTest::qWait(2200);  // the two seconds pass before the start-up (a warning box held it up)
    QVERIFY(!D->Splash().Timing());
    // The splash's timer has already run out, so StartUp must not wait for it; the test would hang
    // here if it did.
    D->Program->StartUp();  // before the fix it waited for the operator's Close
    QVERIFY(!D->Splash().isVisible());
    QVERIFY(control::Initialized);
  }

  void powerOffDuringTheSplashEndsTheProgramWithoutTheStartUpScript() {
    D->WriteFile("Files/Scripts/OrvDemo.EC7", "CORE [1] = 5\n");
    // Set up before StartUp, which does not return while the splash is up. At 300 ms the click
    // falls well inside the splash's two seconds.
    Later(300, [this] { Click(D->Control().BIPwrOff); });
    D->Program->StartUp();
    QVERIFY(D->Program->PoweredOff());  // the entry does not start the event loop
    // Gives a script that was started after all the time to store its 5, so that the zero below
    // means something.
    QVERIFY(UntilScriptsIdle());
    QCOMPARE(core::Core[1], TWord(0));
  }

  void powerOffEndsTheEventLoopEvenWhileTheMachineRuns() {
    D->PowerOn();
    // The instruction at 0100 jumps to 0100, so the machine never halts by itself and only Power
    // Off can end the run.
    core::Core[0100] = Inst(0020, 0100);  // TRA *
    cpu::SetIC(0100, TCNONE);
    Later(50, [this] { Click(D->Console().BIStart); });
    Later(300, [this] { Click(D->Control().BIPwrOff); });
    QTimer Guard;
    Guard.setSingleShot(true);
    bool Expired = false;
    // Keeps a failure from hanging the test: after ten seconds it asks the processor to stop and
    // leaves the event loop with code 1, where a proper Power Off gives 0.
    QObject::connect(&Guard, &QTimer::timeout, [&] {
      Expired = true;
      cpu::StopPend = true;
      QCoreApplication::exit(1);
    });
    Guard.start(10000);
    const int Code = QCoreApplication::exec();  // the program's event loop
    QVERIFY(!Expired);
    QCOMPARE(Code, 0);
    QVERIFY(D->Control().PoweredOff());
    QVERIFY(!cpu::CPURunning);
    // Without this the test would also pass if Start had never set the machine going.
    QVERIFY(cpu::InstCount > 0);  // it was running when Power Off came
  }

  void theConsolesPowerOffIsThePanels() {
    D->PowerOn();
    QVERIFY(!D->Control().PoweredOff());
    Click(D->Console().BIPowerOff);
    QVERIFY(D->Control().PoweredOff());
    QVERIFY(FileExists(D->File("Bin/Orvix.INI")));
  }
};

// Runs the private slots as tests, with init and cleanup around each. The moc file is included
// below because a Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
QTEST_MAIN(TestControlPanel)
#include "test_controlpanel.moc"
#include "support/TestViews.h"
