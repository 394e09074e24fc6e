// The control panel without its window: the window boxes and what ticking
// one does, the run mode boxes, the true factor's steps, tracing switched on
// by a stop, Hide, the start-up's machine part and the order of Power Off.
#include <filesystem>

#include "channels/ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "views/ConsolePanel.h"
#include "views/ControlPanel.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "operator/PowerOff.h"
#include "operator/Settings.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "scripting/OCLThread.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

namespace fs = std::filesystem;
using namespace orvix::forms;
using namespace orvix::control;

// Hooks that carry the registry's box updates to the control panel, as the
// desktop program's do, and note the shutdown's steps in order.
class TPanelHooks : public TTestHooks {
 public:
  std::vector<std::string> Steps;
  int Updates = 0;
  // The control:: prefix is needed: inside this class the bare name would find this member, which
  // takes no arguments.
  void UpdateWindowCBs() override {
    ++Updates;
    control::UpdateWindowCBs(Views.Control, Machine, Views.Forms);
  }
  // Notes whether the settings file already exists at this moment, which lets a test prove that
  // the editor's files were saved before it was written.
  void SaveModifiedFiles() override {
    Steps.push_back(FileExists(config::IniFileName) ? "editor files, settings written" : "editor files");
  }
  void SaveEditorConfig(TIniFile&) override { Steps.push_back("settings"); }
};

class TBusyHost : public TTestHost {
 public:
  std::vector<bool> Cursor;
  // Keeps each request in turn, so a test can tell a cursor set once from one that was set and put
  // back.
  void SetBusyCursor(bool B) override { Cursor.push_back(B); }
};

class ControlPanelTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetHooks(&Hooks);
    SetHost(&Host);
    fs::create_directories(Temp.File("Bin"));
  }
  // Tape drive A1 with T.BIN mounted and two bytes written over it; the
  // image the drive holds now.
  Bytes MountWrittenTape() {
    chan::DefineDevice(01201, chan::DT729);
    WriteBytes(Temp.File("T.BIN"), BinRecord({1}));
    Control(01201, chan::FCOPEN, 0, Temp.File("T.BIN"));
    const uint8_t Over[] = {0301, 0302};
    Tape(01201).PutBytes(Over, 2);
    return Medium(Tape(01201));
  }

  TPanelHooks Hooks;
  TBusyHost Host;
};

TEST_F(ControlPanelTest, TrueFactorStepsFollowThePosition) {
  // The step depends on the position before it: 1 up to 10, 10 up to 100, 100 up to 1000, 500 from
  // 1100 to 5000 and 1000 from 5001. So 11 down gives 1, but 10 down gives 9. The result is held
  // within 1 to 9000: 8500 up would be 9500 and stops at 9000.
  struct {
    int From;
    bool Up;
    int To;
  } const Steps[] = {
      {1000, true, 1100}, {1100, true, 1600}, {1000, false, 900}, {10, false, 9},  {9, true, 10},
      {11, false, 1},     {1, false, 1},      {100, true, 110},   {101, true, 201}, {5000, true, 5500},
      {5001, true, 6001}, {8500, true, 9000}, {9000, true, 9000}, {9000, false, 8000},
  };
  for (const auto& S : Steps) {
    UDTrueFactClick(Views.Control, Machine, S.From);
    UDTrueFactStep(Views.Control, Machine, S.Up);
    EXPECT_EQ(UDPosition, S.To) << S.From << (S.Up ? " up" : " down");
    EXPECT_EQ(cpu::TrueFact, S.To);
    // The increment left behind belongs to the new position: after 1000 up to 1100 it is already
    // 500.
    EXPECT_EQ(UDIncrement, TrueFactIncrement(S.To));
  }
}

TEST_F(ControlPanelTest, TheUpDownStartsAtTheDefaultWithItsStep) {
  UDTrueFactStep(Views.Control, Machine, true);
  EXPECT_EQ(cpu::TrueFact, 1100);
  // The factor is 1100 by now, so the start-up has to set both the panel's position and the
  // machine's factor back to 1000.
  Views.Control = {};
  StartUpMachine(Views.Control, Machine);
  EXPECT_EQ(UDPosition, 1000);
  EXPECT_EQ(UDIncrement, 100);
  EXPECT_EQ(cpu::TrueFact, 1000);
}

TEST_F(ControlPanelTest, EveryWindowBoxShowsAndHidesItsWindow) {
  for (int I = 1; I < FormCount; ++I) {
    const auto FI = TFormID(I);
    SetFormCB(Views.Control, Machine, Views.Forms, FI, true);
    EXPECT_TRUE(FormVisible(FI)) << FormNames[I];
    SetFormCB(Views.Control, Machine, Views.Forms, FI, false);
    EXPECT_FALSE(FormVisible(FI)) << FormNames[I];
  }
}

TEST_F(ControlPanelTest, TraceAndPlotBoxesSetTheirSwitches) {
  SetFormCB(Views.Control, Machine, Views.Forms, FITRACE, true);
  EXPECT_TRUE(trace::TracDisp);
  SetFormCB(Views.Control, Machine, Views.Forms, FICOREPLOT, true);
  EXPECT_TRUE(core::PlotDisp);
  EXPECT_TRUE(FormVisible(FICOREPLOT));
  SetFormCB(Views.Control, Machine, Views.Forms, FITRACE, false);
  EXPECT_FALSE(trace::TracDisp);
  EXPECT_FALSE(FormVisible(FITRACE));
  SetFormCB(Views.Control, Machine, Views.Forms, FICOREPLOT, false);
  EXPECT_FALSE(core::PlotDisp);
}

TEST_F(ControlPanelTest, AutoAndSlowActAtTheNextWindowBoxChange) {
  SetFormCB(Views.Control, Machine, Views.Forms, FICONSOLE, true);
  EXPECT_TRUE(cpu::AutoMode);
  EXPECT_TRUE(SlowEnabled);
  // The boxes are set directly here, without their click actions, so the machine's modes stay as
  // they were until SetFormCB next runs and takes over both.
  AutoCB = false;
  SlowCB = true;
  EXPECT_TRUE(cpu::AutoMode);
  EXPECT_FALSE(cpu::SlowMode);
  SetFormCB(Views.Control, Machine, Views.Forms, FIREADER, true);
  EXPECT_FALSE(cpu::AutoMode);
  EXPECT_TRUE(cpu::SlowMode);
  EXPECT_FALSE(SlowEnabled);
}

TEST_F(ControlPanelTest, TheAutoAndSlowBoxesActAtOnce) {
  CBSlowClick(Views.Control, Machine, true);
  EXPECT_TRUE(cpu::SlowMode && cpu::AutoMode);
  CBAutoClick(Views.Control, Machine, false);
  EXPECT_FALSE(cpu::AutoMode);
  EXPECT_FALSE(SlowEnabled) << "Slow acts only while Auto";
  CBAutoClick(Views.Control, Machine, true);
  EXPECT_TRUE(cpu::AutoMode && SlowEnabled);
  CBSlowClick(Views.Control, Machine, false);
  EXPECT_FALSE(cpu::SlowMode);
}

TEST_F(ControlPanelTest, BoxesFollowTheWindowsShownAndHiddenElsewhere) {
  ShowForm(FIPRINTER);  // as a script's SHOW would
  EXPECT_TRUE(FormCB[FIPRINTER]);
  // Showing the window calls the hook, the hook updates the boxes, and the box's own action then
  // switches tracing on. Hiding it goes the same way and switches tracing off.
  ShowForm(FITRACE);
  EXPECT_TRUE(FormCB[FITRACE]);
  EXPECT_TRUE(trace::TracDisp);  // the box's own action ran
  HideForm(FITRACE);
  EXPECT_FALSE(trace::TracDisp);
  for (int I = 1; I < FormCount; ++I) EXPECT_EQ(FormCB[I], FormVisible(TFormID(I))) << FormNames[I];
  // The mark set while boxes are being updated must be cleared again once the nested calls have
  // returned.
  EXPECT_FALSE(Busy);
}

TEST_F(ControlPanelTest, SetTraceOnTicksTraceAndShowsTheWindowOnce) {
  SetTraceOn(Views.Control, Machine, Views.Forms);
  EXPECT_TRUE(FormCB[FITRACE]);
  EXPECT_TRUE(trace::TracDisp);
  EXPECT_TRUE(FormVisible(FITRACE));
  // Tracing is already on at the second call, so an unchanged count shows that the boxes are not
  // gone through again.
  const int Before = Hooks.Updates;
  SetTraceOn(Views.Control, Machine, Views.Forms);  // a fetch stop calls it at every arrival
  EXPECT_EQ(Hooks.Updates, Before);
}

TEST_F(ControlPanelTest, HideShowsTheConsoleWithItsShowControlKey) {
  ShowForm(FICONTROL);
  PBHideClick(Views.Console, Views.Forms);
  EXPECT_FALSE(FormVisible(FICONTROL));
  EXPECT_TRUE(FormVisible(FICONSOLE));
  EXPECT_TRUE(console::ShowControlShown);
  console::PBShowControlClick(Views.Console, Views.Forms);
  EXPECT_TRUE(FormVisible(FICONTROL));
  EXPECT_FALSE(console::ShowControlShown);
}

TEST_F(ControlPanelTest, StartUpTracesPowerOnAndBuildsTheMachineAfresh) {
  // Recording is switched on first, since the "Power ON" line is written during the start-up
  // itself.
  Record({trace::TIGEN});
  // Memory, true factor and channel count are all moved off their fresh values. With four channels
  // set up, going back to two must also leave Channels[3] null.
  core::Core[0100] = 0777;
  cpu::TrueFact = 5;
  chan::SetupChnDev(4);
  StartUpMachine(Views.Control, Machine);
  EXPECT_TRUE(HasLine(trace::TIGEN, "Power ON"));
  EXPECT_EQ(core::Core[0100], 0);
  EXPECT_EQ(chan::LastChan, 2);
  EXPECT_EQ(chan::Channels[3], nullptr);
  EXPECT_EQ(cpu::TrueFact, 1000);
}

TEST_F(ControlPanelTest, AStartUpScriptThatIsMissingIsReportedAndSkipped) {
  config::StartScript = "NOSUCH.EC7";
  config::RunStartScript = true;
  RunStartUpScript(config::Settings, *script::OCLThread);
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.Messages[0], "Startup script not found:-\rNOSUCH.EC7");
  // The script thread is still idle, so nothing was handed to it after the message.
  EXPECT_TRUE(script::OCLThread->Idle());
}

TEST_F(ControlPanelTest, PowerOffSavesInOrderAndWritesTapesBack) {
  config::Initialize();
  // The file and the noted steps are cleared after Initialize, so what is found later comes from
  // Power Off alone.
  fs::remove(config::IniFileName);
  Hooks.Steps.clear();
  const Bytes Written = MountWrittenTape();
  // If the image equalled the file's first contents, the write-back check below would pass without
  // any write.
  ASSERT_NE(Written, BinRecord({1}));

  BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread);

  EXPECT_EQ(Host.Cursor, std::vector<bool>{true});
  // The first step lacks "settings written", so the settings file did not exist yet when the
  // editor's files were saved.
  EXPECT_EQ(Hooks.Steps, (std::vector<std::string>{"editor files", "settings"}));
  EXPECT_TRUE(FileExists(config::IniFileName));
  EXPECT_EQ(ReadBytes(Temp.File("T.BIN")), Written);
  // Once written back, the drive holds no data any more.
  EXPECT_EQ(Tape(01201).DataSize(), 0);
  EXPECT_TRUE(script::OCLThread->Terminated());
}

TEST_F(ControlPanelTest, PowerOffDuringALoadOrARunStopsTheMachineFirst) {
  struct Case {
    int Depth;
    bool Running, Waits, StopPend, ChannelStop;
  } Cases[] = {{0, false, false, false, false},   // idle: the shutdown goes ahead
               {1, true, true, true, false},      // a run: stopped at the next instruction
               {1, false, true, false, true}};    // a load: its channel loop cut short
  // RunDepth decides whether Power Off must wait, and CPURunning how the machine is stopped:
  // StopPend for a running processor, ChannelStop for a load. Both flags are cleared before each
  // case so that none inherits the last one's.
  for (const Case& C : Cases) {
    console::RunDepth = C.Depth;
    cpu::CPURunning = C.Running;
    cpu::StopPend = chan::ChannelStop = false;
    EXPECT_EQ(StopForPowerOff(Machine), C.Waits) << C.Depth << C.Running;
    EXPECT_EQ(cpu::StopPend, C.StopPend);
    EXPECT_EQ(chan::ChannelStop, C.ChannelStop);
  }
  console::RunDepth = 0;
  cpu::CPURunning = cpu::StopPend = chan::ChannelStop = false;
}

TEST_F(ControlPanelTest, PowerOffAnywayStillWritesTheTapesWhenTheSettingsCannotBeSaved) {
  config::Initialize();
  const Bytes Written = MountWrittenTape();
  // A folder where the settings file should be: it cannot be written.
  fs::remove(config::IniFileName);
  fs::create_directory(config::IniFileName);

  // The settings come before the tapes and the script thread, so a failure there leaves the tape
  // unwritten and the thread running.
  EXPECT_ANY_THROW(BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread));
  EXPECT_EQ(ReadBytes(Temp.File("T.BIN")), BinRecord({1})) << "the shutdown stopped at the settings";
  EXPECT_FALSE(script::OCLThread->Terminated());

  // The last argument makes the shutdown carry on past the failure. The drive still holds its
  // changed image from the first attempt, so it can be written now.
  BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread, true);
  EXPECT_EQ(ReadBytes(Temp.File("T.BIN")), Written);
  EXPECT_TRUE(script::OCLThread->Terminated());
}

TEST_F(ControlPanelTest, PowerOffWritesTheInstructionCountLogWhenCountingIsOn) {
  config::Initialize();
  const std::string Log = paths::CheckOutputPath("Orvix_Instruction_Counts.Log");
  // Counting is still off, so this first Power Off must leave no log; the second differs just in
  // the switch.
  BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread);
  EXPECT_FALSE(FileExists(Log));
  Machine.InstCountLogging = true;
  BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread);
  ASSERT_TRUE(FileExists(Log));
  EXPECT_EQ(ReadLines(Log).front(), "%Total      Count Mnemon Desc");
}

TEST_F(ControlPanelTest, TapesThatCannotBeWrittenBackAreNamedAndTheOthersWritten) {
  chan::DefineDevice(01201, chan::DT729);
  chan::DefineDevice(01202, chan::DT729);
  // The folder exists long enough to mount the tape from it and is removed afterwards, so mounting
  // works and writing back fails.
  fs::create_directories(Temp.File("Gone"));
  WriteBytes(Temp.File("Gone/G.BIN"), BinRecord({2}));
  WriteBytes(Temp.File("T.BIN"), BinRecord({1}));
  Control(01201, chan::FCOPEN, 0, Temp.File("Gone/G.BIN"));
  Control(01202, chan::FCOPEN, 0, Temp.File("T.BIN"));
  const uint8_t Over[] = {0301, 0302};
  // Both tapes are changed, so both have something to write back.
  for (uint16_t DA : {01201, 01202}) Tape(DA).PutBytes(Over, 2);
  const Bytes Written = Medium(Tape(01202));
  fs::remove_all(Temp.File("Gone"));  // the first tape's folder is gone

  // Without the second argument the first failure is thrown on, and drive 01202 is not reached.
  EXPECT_ANY_THROW(DetachTapeDrives(Machine));
  EXPECT_EQ(ReadBytes(Temp.File("T.BIN")), BinRecord({1})) << "stopped at the first tape";

  // With it, failures are gathered as messages and the loop goes on: one message for 01201, while
  // 01202 is written.
  const std::vector<std::string> Failures = DetachTapeDrives(Machine, true);
  EXPECT_EQ(Failures, std::vector<std::string>{"I/O Error: Cannot create file \"" + Temp.File("Gone/G.BIN") + "\""});
  EXPECT_EQ(ReadBytes(Temp.File("T.BIN")), Written);
  // The tape that could not be written keeps its image.
  EXPECT_EQ(Tape(01201).GetFileName(), "G.BIN");
  EXPECT_TRUE(Tape(01201).Modified);
}

}  // namespace
}  // namespace orvix::test
