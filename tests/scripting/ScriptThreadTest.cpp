// The script thread with an operator who answers the dialog by hand, and
// control messages handled while the machine runs.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "ScriptFixture.h"
#include "operator/ControlMessages.h"
#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "scripting/OCLThread.h"
#include "scripting/ScriptDialogState.h"
#include "session/Session.h"
#include "views/Views.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using core::Core;
using script::OCLThread;
using script::ScriptDialog;

// A batch host whose operator answers nothing by himself.
class TOperatorHost : public TBatchHost {
 public:
  using TBatchHost::TBatchHost;
  int Shown = 0;
  std::atomic<int> CallsFromScript{0};  // calls the script thread made to the interface
  void ScriptDialogShown(script::TScriptDialogState&) override { ++Shown; }
  void RunOnInterfaceThread(const std::function<void()>& F) override {
    if (!OnInterfaceThread()) ++CallsFromScript;
    TBatchHost::RunOnInterfaceThread(F);
  }
};

class ScriptThreadTest : public ScriptTest {
 protected:
  using Clock = std::chrono::steady_clock;
  void SetUp() override {
    ScriptTest::SetUp();
    SetHost(&Operator);
  }
  void TearDown() override {
    script::DestroyScriptThread();
    SetHost(&Batch);
    ScriptTest::TearDown();
  }
  void Start(const std::string& Text) {
    WriteScript("T.EC7", Text);
    script::ResetAndRunScript("T", script::TParmList{});
  }
  // Lets the interface run until the script waits in its dialog (a test
  // whose script never does fails after half a minute).
  void UntilWaiting() {
    const auto Late = [Deadline = Clock::now() + std::chrono::seconds(30)] { return Clock::now() > Deadline; };
    Operator.RunUntil([&] {
      return (OCLThread->ScripterState() == script::SSWAIT && !OCLThread->Idle()) || Late();
    });
    Operator.RunUntil([&] { return Operator.Shown > ShownBefore || Late(); });
    ASSERT_FALSE(Late()) << "the script did not wait in its dialog";
    ShownBefore = Operator.Shown;
  }
  void RunTheInterfaceFor(Clock::duration D) {
    Operator.RunUntil([Until = Clock::now() + D] { return Clock::now() > Until; });
  }
  // Waits, without letting the interface run, until the resumed script has
  // made a call to the interface beyond the Before made so far (and so runs,
  // held in that call).
  void UntilTheScriptCallsTheInterface(int Before) {
    const auto Deadline = Clock::now() + std::chrono::seconds(30);
    while (Operator.CallsFromScript == Before && Clock::now() < Deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(Operator.CallsFromScript, Before) << "the resumed script did not run";
  }
  void UntilIdle() {
    Operator.RunUntil([] { return OCLThread->Idle(); });
  }

  TOperatorHost Operator{Out};
  int ShownBefore = 0;
};

TEST_F(ScriptThreadTest, ContinueResumesTheWaitingScriptOnce) {
  Start("DISPLAY 'a'\nCORE [1] = 1\nDISPLAY 'b'\nCORE [2] = 2");
  UntilWaiting();
  EXPECT_TRUE(forms::FormVisible(forms::FISCRIPT));
  EXPECT_EQ(Core[1], 0);
  // Two resumes (a double click reaching the thread): the second comes once
  // the script runs again and is dropped. The script cannot reach its next
  // dialog meanwhile: it waits in its call to the interface, which does
  // nothing until the second resume is in.
  const int Calls = Operator.CallsFromScript;
  OCLThread->Resume();
  UntilTheScriptCallsTheInterface(Calls);
  OCLThread->Resume();
  UntilWaiting();
  RunTheInterfaceFor(std::chrono::milliseconds(200));  // a script that did not wait goes on here
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 0);  // waiting at the second dialog
  EXPECT_EQ(ScriptDialog.Items.back().Text, "b");
  ScriptDialog.PBContinueClick();
  UntilIdle();
  EXPECT_EQ(Core[2], 2);
}

TEST_F(ScriptThreadTest, AClickedOptionResumesWithItsNumber) {
  Start("DISPLAY 'Pick' OPTION 'Yes' OPTION 'No'\nIF OPTNUM = 2 THEN CORE [1] = 1");
  UntilWaiting();
  ScriptDialog.ClickHandler(2);
  UntilIdle();
  EXPECT_EQ(Core[1], 1);
  EXPECT_FALSE(forms::FormVisible(forms::FISCRIPT));
}

TEST_F(ScriptThreadTest, CancelEndsTheWaitingScriptAndItsCallerGoesOn) {
  WriteScript("SUB.EC7", "PAUSE 'in sub'\nCORE [1] = 1");
  Start("EXEC SUB\nCORE [2] = 2");
  UntilWaiting();
  ScriptDialog.PBCancelClick();
  UntilIdle();
  EXPECT_EQ(Core[1], 0);
  EXPECT_EQ(Core[2], 2);
  EXPECT_TRUE(forms::FormVisible(forms::FICONSOLE));
}

TEST_F(ScriptThreadTest, StopScriptWhileWaitingEndsEveryScriptAndHidesTheDialog) {
  WriteScript("SUB.EC7", "DISPLAY 'in sub'\nCORE [1] = 1");
  Start("EXEC SUB\nCORE [2] = 2");
  UntilWaiting();
  EXPECT_TRUE(forms::FormVisible(forms::FISCRIPT));
  OCLThread->TerminateAllScripts();
  UntilIdle();
  EXPECT_FALSE(forms::FormVisible(forms::FISCRIPT));
  EXPECT_EQ(Core[1], 0);
  EXPECT_EQ(Core[2], 0);
  EXPECT_FALSE(Hooks.RunStates.back());
  EXPECT_EQ(OCLThread->ScriptPath(), "**NONE**");
}

TEST_F(ScriptThreadTest, ResetAndRunScriptOfAMissingFileRaisesAndLeavesNoScript) {
  try {
    script::ResetAndRunScript("NOPE", script::TParmList{});
    FAIL() << "no error";
  } catch (const script::EScriptError& E) {
    EXPECT_STREQ(E.what(), "Scipt file not found: \"NOPE.EC7\"");
  }
  EXPECT_EQ(OCLThread->ScripterState(), script::SSNONE);
  EXPECT_TRUE(OCLThread->Idle());
}

TEST_F(ScriptThreadTest, AnErrorInTheTopLevelScriptLeavesNoScriptRunning) {
  Start("CORE [1] = 1 NONSENSE");
  UntilIdle();
  EXPECT_EQ(Operator.ErrorPanels.size(), 1u);
  EXPECT_EQ(OCLThread->ScripterState(), script::SSNONE);
  EXPECT_FALSE(Hooks.RunStates.back());
}

TEST_F(ScriptThreadTest, AnErrorPanelOfAControlMessageEndsTheScript) {
  Start("CORE [1] = 1\nTRACE SAVE TO FILE '" + Temp.File("no/such/folder/X.TRC") + "'\nCORE [2] = 2");
  UntilIdle();
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 0);
  ASSERT_EQ(Operator.ErrorPanels.size(), 1u);
  EXPECT_EQ(Operator.ErrorPanels[0].rfind("Control Execution: Cannot create file", 0), 0u);
  // With no script running the panel changes nothing else.
  msg::EMCMSG(31);
  EXPECT_EQ(Operator.ErrorPanels.back(), "Messaging: Unexpected Control Message. Code=31");
  EXPECT_TRUE(OCLThread->Idle());
}

TEST_F(ScriptThreadTest, CoreSizeSetsUpCoreOfThatSize) {
  Start("CORE [1] = 1\nCORE SIZE = 5000\nCORE [2] = 2");
  UntilIdle();
  EXPECT_EQ(core::CoreSize, 4096);  // whole 4096-word modules
  EXPECT_EQ(Core[1], 0);            // set up afresh
  EXPECT_EQ(Core[2], 2);
}

TEST_F(ScriptThreadTest, AProcessorCheckAsksWhetherToGoOn) {
  cpu::CPUCheck = true;
  Start("CORE [1] = 1\nCORE [2] = 2");
  UntilIdle();
  // The batch operator says Yes: the question comes before every command.
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 2);
  size_t Asked = 0;
  for (size_t P = Out.str().find("CPU/Channel Check exists"); P != std::string::npos;
       P = Out.str().find("CPU/Channel Check exists", P + 1))
    ++Asked;
  EXPECT_EQ(Asked, 3u);  // two commands and the end of the file
}

TEST_F(ScriptThreadTest, AnEmulatorErrorStopsEveryScript) {
  ErrorFlag = true;
  WriteScript("SUB.EC7", "CORE [1] = 1");
  Start("EXEC SUB\nCORE [2] = 2");
  UntilIdle();
  EXPECT_EQ(Core[1], 0);
  EXPECT_EQ(Core[2], 0);
  EXPECT_TRUE(Operator.ErrorPanels.empty());
}

// Control messages from the script thread are handled by the interface
// thread between instructions while the machine runs: none lost, none twice.
TEST_F(ScriptThreadTest, TenThousandMessagesDuringALongRun) {
  const int N = 10000;
  const TAddr Flag = 077000;
  std::string Text;
  for (int I = 1; I <= N; ++I) Text += "CORE [" + std::to_string(01000 + I) + "] = " + std::to_string(I) + "\n";
  Text += "CORE [" + std::to_string(Flag) + "] = 1\n";
  trace::TraceScrs = true;
  // The program waits until the script sets the flag word, then halts.
  Place(0100, {Inst(04520, Flag),   // NZT Flag: skip when the flag is set
               Inst(00020, 0100),   // TRA 0100
               Inst(00420)});       // HPR
  Start(Text);
  RunFrom(0100);
  UntilIdle();
  EXPECT_EQ(cpu::InstCtr, 0103);
  EXPECT_GT(cpu::InstCount, 3 * N);  // the machine ran while the script worked
  for (int I = 1; I <= N; ++I) ASSERT_EQ(Core[01000 + I], I) << I;
  // Every store reached the core view exactly once.
  int Stores = 0;
  for (int AD : TestHooks.CoreUpdates) Stores += AD > 01000 && AD <= 01000 + N;
  for (int AD : Hooks.CoreUpdates) Stores += AD > 01000 && AD <= 01000 + N;
  EXPECT_EQ(Stores, N);
  // And every command's trace line is in the log, once and in order.
  int Traced = 0;
  for (const auto& E : trace::TraceList)
    if (E.Text.find(">> CORE") != std::string::npos) {
      ++Traced;
      ASSERT_NE(E.Text.find(":" + std::string(Traced < 1000 ? 3 - std::to_string(Traced).size() : 0, '0') +
                            std::to_string(Traced) + " >> CORE"),
                std::string::npos)
          << E.Text;
    }
  EXPECT_EQ(Traced, N + 1);
}

// Two sessions keep their script threads, dialogs, editors and windows
// apart: a script run on the thread of one shows its windows, fills and
// colours its dialog, and leaves the other's and the tests' own as they were.
TEST_F(ScriptThreadTest, TwoSessionsDoNotShareTheirScriptsDialogsOrWindows) {
  SetHost(&Batch);
  {
    TSession First;
    TSession Second;
    for (TSession* S : {&First, &Second}) {
      S->Machine().Folders = Machine.Folders;  // where the script is written
      EXPECT_EQ(&S->ScriptThread().Dialog(), &S->Views().ScriptDialog);
      EXPECT_EQ(&S->ScriptThread().Forms(), &S->Views().Forms);
      EXPECT_EQ(&S->ScriptThread().DrivenMachine(), &S->Machine());
      EXPECT_EQ(S->Views().Editor.Thread, &S->ScriptThread());
      EXPECT_EQ(S->Views().ScriptDialog.Thread, &S->ScriptThread());
    }
    EXPECT_NE(&First.ScriptThread(), &Second.ScriptThread());
    WriteScript("T.EC7", "SHOW TRACE\nDISPLAY NOWAIT 'hello' BCOLOUR RED\n");
    script::ResetAndRunScript(Second.ScriptThread(), "T", script::TParmList{});
    Batch.RunUntil([&] { return Second.ScriptThread().Idle(); });
    EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
    EXPECT_TRUE(forms::FormVisible(Second.Views().Forms, forms::FITRACE));
    EXPECT_EQ(Second.Views().ScriptDialog.Items.size(), 1u);
    EXPECT_EQ(Second.Views().ScriptDialog.FormColour, script::clRed);
    for (TViews* V : {&First.Views(), &Views}) {
      EXPECT_FALSE(forms::FormVisible(V->Forms, forms::FITRACE));
      EXPECT_TRUE(V->ScriptDialog.Items.empty());
      EXPECT_EQ(V->ScriptDialog.FormColour, script::clInfoBk);
    }
  }
  BuildMachine(Machine, Views);  // the tests' machine and views start afresh
}

// Each session's scripts and dialog talk down its own machine's line, and an
// error panel raised for a machine ends that machine's script only, whichever
// session was made last: the first of two sessions waits in its dialog with
// its windows and switch set, its Continue resumes its own script, and a
// panel for it leaves the second's script waiting.
TEST_F(ScriptThreadTest, EachSessionsMessagesAndErrorPanelsStayItsOwn) {
  const auto Late = [Deadline = Clock::now() + std::chrono::seconds(30)] { return Clock::now() > Deadline; };
  const auto UntilWaitingOn = [&](script::TOCLThread& T) {
    Operator.RunUntil([&] { return (T.ScripterState() == script::SSWAIT && !T.Idle()) || Late(); });
    ASSERT_FALSE(Late()) << "the script did not wait in its dialog";
  };
  const auto UntilIdleOn = [&](script::TOCLThread& T) {
    Operator.RunUntil([&] { return T.Idle() || Late(); });
    ASSERT_FALSE(Late()) << "the script did not end";
  };
  TSession First;
  TSession Second;
  for (TSession* S : {&First, &Second}) {
    S->Machine().Folders = Machine.Folders;
    EXPECT_EQ(S->Views().Forms.Line, &S->Machine().Control);
  }
  WriteScript("T.EC7", "SHOW TRACE\nSET SENSW 3 ON\nDISPLAY 'hello'\nCORE [1] = 1\n");
  script::ResetAndRunScript(First.ScriptThread(), "T", script::TParmList{});
  UntilWaitingOn(First.ScriptThread());
  EXPECT_TRUE(forms::FormVisible(First.Views().Forms, forms::FITRACE));
  EXPECT_TRUE(forms::FormVisible(First.Views().Forms, forms::FISCRIPT));
  EXPECT_EQ(First.Views().ScriptDialog.Items.size(), 1u);
  EXPECT_TRUE(First.Machine().Proc.RegSS[3]);
  EXPECT_FALSE(forms::FormVisible(Second.Views().Forms, forms::FITRACE));
  EXPECT_TRUE(Second.Views().ScriptDialog.Items.empty());
  EXPECT_FALSE(Second.Machine().Proc.RegSS[3]);
  EXPECT_FALSE(forms::FormVisible(forms::FITRACE));
  EXPECT_FALSE(cpu::RegSS[3]);

  script::ResetAndRunScript(Second.ScriptThread(), "T", script::TParmList{});
  UntilWaitingOn(Second.ScriptThread());
  First.Views().ScriptDialog.PBContinueClick();
  UntilIdleOn(First.ScriptThread());
  EXPECT_EQ(First.Machine().Storage.Core[1], 1);
  EXPECT_EQ(Second.Machine().Storage.Core[1], 0);
  EXPECT_EQ(Second.ScriptThread().ScripterState(), script::SSWAIT);
  EXPECT_FALSE(Second.ScriptThread().Idle());

  WriteScript("U.EC7", "DISPLAY 'again'\nCORE [2] = 2\n");
  script::ResetAndRunScript(First.ScriptThread(), "U", script::TParmList{});
  UntilWaitingOn(First.ScriptThread());
  ShowErrorPanel(First.Machine().Control, "Control Execution", "The unit failed");
  UntilIdleOn(First.ScriptThread());
  ASSERT_FALSE(Operator.ErrorPanels.empty());
  EXPECT_EQ(Operator.ErrorPanels.back(), "Control Execution: The unit failed");
  RunTheInterfaceFor(std::chrono::milliseconds(200));  // a script not ended goes on here
  EXPECT_EQ(First.Machine().Storage.Core[2], 0);
  EXPECT_EQ(Second.ScriptThread().ScripterState(), script::SSWAIT);
  EXPECT_FALSE(Second.ScriptThread().Idle());

  Second.Views().ScriptDialog.PBContinueClick();
  UntilIdleOn(Second.ScriptThread());
  EXPECT_EQ(Second.Machine().Storage.Core[1], 1);
  EXPECT_EQ(Core[1], 0);
}

}  // namespace
}  // namespace orvix::test
