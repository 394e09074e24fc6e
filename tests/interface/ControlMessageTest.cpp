// Control messages, their actions on the interface thread, the window
// registry and the batch host's delivery.
#include <atomic>
#include <sstream>
#include <thread>

#include "channels/Device.h"
#include "views/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "batch/BatchHost.h"
#include "operator/ControlMessages.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "scripting/ScriptDialogState.h"
#include "session/MachineSetup.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"
#include "operator/TraceMessage.h"

namespace orvix::test {
namespace {

using namespace orvix::msg;

class ControlMessageTest : public MachineTest {};

TEST_F(ControlMessageTest, MachineSettings) {
  EMCMSG(CCSETCPUTYPE, 704);
  EXPECT_EQ(cpu::CPUType, 704);
  // Choosing the 704 also switches SNulMode on; no separate message is sent for it.
  EXPECT_TRUE(cpu::SNulMode);
  EMCMSG(CCSETLOG, 1);
  EXPECT_TRUE(Machine.InstCountLogging);
  EMCMSG(CCENTERKEYS, -2);
  EXPECT_EQ(cpu::KeysReg, -2);
  EMCMSG(CCGENCHNS, 0x103);  // the low byte counts
  EXPECT_EQ(chan::LastChan, 3);
  EMCMSG(CCSETCORSIZ, 8192);
  EXPECT_EQ(core::CoreSize, 8192);
  EXPECT_TRUE(TestHost.ErrorPanels.empty());
}

TEST_F(ControlMessageTest, TraceAndPlotSwitches) {
  EMCMSG(CCTRACE, 1);
  EXPECT_TRUE(trace::TracDisp);
  EXPECT_TRUE(forms::FormVisible(forms::FITRACE));
  EMCMSG(CCPLOTONOFF, 1);
  EXPECT_TRUE(core::PlotDisp);
  EXPECT_TRUE(forms::FormVisible(forms::FICOREPLOT));
  // Switching the plot off both stops the plotting and hides its window. The clear that follows
  // has to undo both.
  EMCMSG(CCPLOTONOFF, 0);
  EXPECT_FALSE(core::PlotDisp);
  EXPECT_FALSE(forms::FormVisible(forms::FICOREPLOT));
  // Clearing does more than empty the plot: it switches plotting on and shows the window, even
  // straight after both were turned off.
  EMCMSG(CCPLOTCLEAR);
  EXPECT_EQ(TestHooks.PlotClears, 1);
  EXPECT_TRUE(core::PlotDisp);
  EXPECT_TRUE(forms::FormVisible(forms::FICOREPLOT));
}

TEST_F(ControlMessageTest, TraceSaveWithoutANameSavesTheDefaultTraceFile) {
  trace::AddTraceEntry(Machine.Log, "x", trace::TIGEN);
  // With no name the trace goes to Orvix.TRC in the output folder. A bare name, as in the next
  // message, is placed in that folder too.
  EMCMSG(CCSAVTRACE);
  EXPECT_TRUE(FileExists(paths::OutputPath + "/Orvix.TRC"));
  EMCMSG(CCSAVTRACE, 0, 0, "NAMED.TRC");
  EXPECT_TRUE(FileExists(paths::OutputPath + "/NAMED.TRC"));
}

TEST_F(ControlMessageTest, TapeViewerSettings) {
  chan::DefineDevice(01201, chan::DT729);
  EMCMSG(CCTAPVADR, 01201);
  EXPECT_EQ(tapeview::TapAdr, 01201);
  EXPECT_TRUE(forms::FormVisible(forms::FITAPEVIEW));
  EMCMSG(CCTAPVMOD, 0x100);  // the low byte counts: binary
  EXPECT_FALSE(tapeview::BCDMode);
  EMCMSG(CCTAPVLIN, 33);
  EXPECT_EQ(tapeview::TopLineNumb, 33);
  EMCMSG(CCTAPBFAC, 3);
  EXPECT_EQ(tapeview::BlockFactor, 3);
  // The viewer lets go of its drive only when the removed address is its own: 01202 leaves it on
  // 01201, and removing 01201 sets the address to 0.
  tapeview::DriveRemoved(Views.TapeView, Machine, 01202);
  EXPECT_EQ(tapeview::TapAdr, 01201);
  tapeview::DriveRemoved(Views.TapeView, Machine, 01201);
  EXPECT_EQ(tapeview::TapAdr, 0);
}

// The control messages sent down a machine's line act on the views it was
// built with: a second machine's leave the tests' views as they were, and its
// views start afresh.
TEST_F(ControlMessageTest, AMachinesControlMessagesActOnItsOwnViews) {
  tapeview::BlockFactor = 5;
  TMachine Other;
  TViews OtherViews;
  // These values are planted before the build, so finding 0 and true afterwards shows that
  // BuildMachine resets the views it is given.
  OtherViews.TapeView.BlockFactor = 9;
  OtherViews.Control.AutoCB = false;
  BuildMachine(Other, OtherViews);
  EXPECT_EQ(OtherViews.TapeView.BlockFactor, 0);
  EXPECT_TRUE(OtherViews.Control.AutoCB);
  Other.Registry.DefineDevice(01201, chan::DT729);
  // With a machine's Control as first argument the message goes to that machine's views; the short
  // form used elsewhere goes to the tests' own.
  EMCMSG(Other.Control, CCTAPVADR, 01201);
  EMCMSG(Other.Control, CCTAPBFAC, 3);
  EXPECT_EQ(OtherViews.TapeView.TapAdr, 01201);
  EXPECT_EQ(OtherViews.TapeView.BlockFactor, 3);
  EXPECT_EQ(tapeview::TapAdr, 0);
  EXPECT_EQ(tapeview::BlockFactor, 5);
  EXPECT_TRUE(TestHost.ErrorPanels.empty());
  // OtherViews is declared after Other and is destroyed before it, so the machine is released
  // while the views it was built with still exist.
  ReleaseMachine(Other);
  BuildMachine(Machine, Views);  // the tests' machine and views start afresh
}

TEST_F(ControlMessageTest, ScriptDialogMessages) {
  EMCMSG(CCDISPADDITEM, script::DITEXTLABEL, 0, "line");
  EMCMSG(CCDISPADDITEM, 0x102, 0, "choice");  // the low byte: a clickable item
  EMCMSG(CCDISPADDITEM, 9, 0, "nothing");    // no such kind
  // Kind 9 adds no item and raises no error here, which leaves the text line at index 0 and the
  // choice at index 1.
  ASSERT_EQ(script::ScriptDialog.Items.size(), 2u);
  EXPECT_EQ(script::ScriptDialog.Items[1].Tag, 1);
  EMCMSG(CCDISPSHOW, 1);
  EXPECT_TRUE(forms::FormVisible(forms::FISCRIPT));
  EXPECT_EQ(script::ScriptDialog.Caption, "IBM 7094 Scripter: **NONE**");
  EMCMSG(CCDISPSHOW, 2);  // anything but 1 hides
  EXPECT_FALSE(forms::FormVisible(forms::FISCRIPT));
  EMCMSG(CCDISPCLEAR, 1);
  EXPECT_TRUE(script::ScriptDialog.Items.empty());
  EXPECT_EQ(script::ScriptDialog.MaxWid, 300);
}

TEST_F(ControlMessageTest, UnknownCodesAndFailuresGoToTheErrorPanel) {
  // An unknown code is reported and the sender carries on, so five messages give five panels in
  // the order sent.
  for (uint16_t Code : {31, 66, 67, 99, 0}) EMCMSG(Code);
  EXPECT_EQ(TestHost.ErrorPanels,
            (std::vector<std::string>{"Messaging: Unexpected Control Message. Code=31",
                                      "Messaging: Unexpected Control Message. Code=66",
                                      "Messaging: Unexpected Control Message. Code=67",
                                      "Messaging: Unexpected Control Message. Code=99",
                                      "Messaging: Unexpected Control Message. Code=0"}));
  TestHost.ErrorPanels.clear();
  // CCPRESS is itself a known code; it is the button number within it that is not, and this gets a
  // message of its own.
  EMCMSG(CCPRESS, 170);
  EXPECT_EQ(TestHost.ErrorPanels, (std::vector<std::string>{"Messaging: Unexpected \"Press\" code: 170"}));
  TestHost.ErrorPanels.clear();
  // The failure to create the file does not reach the sender as an exception but ends as an error
  // panel. Just the start of the text is compared, because the rest holds the temporary path.
  EMCMSG(CCSAVTRACE, 0, 0, Temp.File("no/such/folder/T.TRC"));
  ASSERT_EQ(TestHost.ErrorPanels.size(), 1u);
  EXPECT_EQ(TestHost.ErrorPanels[0].rfind("Control Execution: Cannot create file", 0), 0u);
}

TEST_F(ControlMessageTest, OpenDialogAnswersTheChosenFileOrNothingWhenCancelled) {
  // Answers its dialogs from a list, taking one from the front each time. An empty answer stands
  // for Cancel and leaves R.FileName at the start name, so a sender that ignored the result would
  // hand back "/start/A.CBN" instead of nothing.
  struct TPicker : TTestHost {
    std::vector<std::string> Answers;
    bool FileDialog(TFileDialogRequest& R) override {
      std::string A = Answers.front();
      Answers.erase(Answers.begin());
      if (A.empty()) return false;
      R.FileName = A;
      return true;
    }
  } Picker;
  Picker.Answers = {"", "/x/ONE.CBN", "", "", "/x/TWO.CBN"};
  SetHost(&Picker);
  // A cancelled dialog answers nothing, whatever an earlier one chose.
  const struct {
    const char* Start;
    const char* Answer;
  } Cases[] = {{"/start/A.CBN", ""},
               {"/start/B.CBN", "/x/ONE.CBN"},
               {"/start/C.CBN", ""},
               {"/start/D.CBN", ""},
               {"/start/E.CBN", "/x/TWO.CBN"}};
  for (const auto& C : Cases) EXPECT_EQ(EMCMSG(CCOPENDIALOG, 1, 0, C.Start), C.Answer) << C.Start;
  // Five messages used up five answers, so none of them opened a second dialog or skipped its own.
  EXPECT_TRUE(Picker.Answers.empty());
  // The other codes answer nothing.
  EXPECT_EQ(EMCMSG(CCSETLOG, 1), "");
  // Picker is a local, so the fixture's host must be back in place before it goes out of scope.
  SetHost(&TestHost);
}

TEST_F(ControlMessageTest, ScriptTraceLinesReachTheLog) {
  const std::string Line = "1:0:007 >> DISPLAY";
  // Of these three messages two reach the log: one with its text and one without text, which
  // becomes an empty line. The third has another code and adds nothing.
  trace::WMTrace(Machine, TEmcMsg{CCSCRIPTTRACE, 0, 0, &Line});
  trace::WMTrace(Machine, TEmcMsg{CCSCRIPTTRACE, 0, 0, nullptr});
  trace::WMTrace(Machine, TEmcMsg{CCAPPPROCMSGS, 0, 0, &Line});
  ASSERT_EQ(trace::TraceList.size(), 2u);
  EXPECT_EQ(trace::TraceList[0].Text, Line);
  EXPECT_EQ(trace::TraceList[0].ID, trace::TIGEN);
  EXPECT_EQ(trace::TraceList[1].Text, "");
  EXPECT_GE(TestHost.Pumps, 3);
}

TEST_F(ControlMessageTest, PadFillsWithBlanks) {
  EXPECT_EQ(Pad("ABC", 5), "ABC  ");
  // A text already longer than the width comes back whole; Pad does not cut.
  EXPECT_EQ(Pad("ABC", 2), "ABC");
}

// A window that records what the registry asked of it.
class TTestView : public forms::TFormView {
 public:
  // Starts out visible, so that a test can see registration hide it. The four bounds differ, so
  // that a mix-up between them would show.
  bool Visible = true;
  forms::TFormBounds B{1, 2, 3, 4};
  void SetViewVisible(bool V) override { Visible = V; }
  void SetViewBounds(const forms::TFormBounds& NB) override { B = NB; }
  forms::TFormBounds ViewBounds() const override { return B; }
};

TEST_F(ControlMessageTest, TheRegistryKeepsWindowsHiddenUntilShown) {
  TTestView View;
  forms::RegisterForm(forms::FIPRINTER, &View);
  EXPECT_FALSE(View.Visible);
  EXPECT_EQ(forms::GetForm(forms::FIPRINTER), &View);
  EXPECT_EQ(forms::GetFormControl(&View).FCFormID, forms::FIPRINTER);
  // A window that was never registered gets the core plot's entry, not an empty one. The caller
  // cannot tell the two apart from the result alone.
  TTestView Stranger;
  EXPECT_EQ(forms::GetFormControl(&Stranger).FCFormID, forms::FICOREPLOT);
  EXPECT_EQ(forms::GetFormName(forms::FITAPEDRVS), "TapeDrives");
  forms::ShowHideForm(forms::FIPRINTER);
  EXPECT_TRUE(View.Visible);
  EXPECT_TRUE(forms::FormVisible(forms::FIPRINTER));
  forms::ShowHideForm(forms::FIPRINTER, false);
  EXPECT_FALSE(View.Visible);
  // The window is moved without telling the registry. GetFormBounds still gives the new place, as
  // it asks a registered window for its bounds and does not rely on a stored copy.
  View.B = {10, 20, 30, 40};  // the operator moved it
  EXPECT_EQ(forms::GetFormBounds(forms::FIPRINTER), View.B);
  forms::SetFormBounds(forms::FIPRINTER, {5, 6, 7, 8});
  EXPECT_EQ(View.B, (forms::TFormBounds{5, 6, 7, 8}));
  // The registry knows View by its address, and View is a local, so the registry is reset before
  // it goes.
  forms::ResetForms();
}

// Each session's views hold a window registry of their own: what a second
// machine's messages, script dialog and windows do shows in its registry and
// leaves the tests' as it was.
TEST_F(ControlMessageTest, TwoSessionsDoNotShareTheirWindowRegistry) {
  TMachine Other;
  TViews OtherViews;
  OtherViews.Forms.Entries[forms::FISTOPS].Visible = true;  // left from an earlier run
  BuildMachine(Other, OtherViews);
  EXPECT_FALSE(forms::FormVisible(OtherViews.Forms, forms::FISTOPS));  // a fresh registry
  EMCMSG(Other.Control, CCTRACE, 1);
  EMCMSG(Other.Control, CCDISPSHOW, 1);
  for (const forms::TFormID FI : {forms::FITRACE, forms::FISCRIPT}) {
    EXPECT_TRUE(forms::FormVisible(OtherViews.Forms, FI)) << forms::GetFormName(FI);
    EXPECT_FALSE(forms::FormVisible(FI)) << forms::GetFormName(FI);
  }
  TTestView Window;
  forms::RegisterForm(OtherViews.Forms, forms::FIREADER, &Window);
  // Calls without a registry argument use the tests' registry, which has no reader window. Showing
  // or moving the reader there must not reach Window, which stays hidden at its first bounds.
  EXPECT_EQ(forms::GetForm(forms::FIREADER), nullptr);
  forms::ShowForm(forms::FIREADER);
  EXPECT_FALSE(Window.Visible);
  forms::SetFormBounds(forms::FIREADER, {5, 6, 7, 8});
  EXPECT_EQ(Window.B, (forms::TFormBounds{1, 2, 3, 4}));
  EXPECT_EQ(forms::GetFormBounds(OtherViews.Forms, forms::FIREADER), (forms::TFormBounds{1, 2, 3, 4}));
  // Registering a null pointer takes the window out of the entry again, before the local Window is
  // destroyed.
  forms::RegisterForm(OtherViews.Forms, forms::FIREADER, nullptr);
  ReleaseMachine(Other);
  BuildMachine(Machine, Views);
}

TEST_F(ControlMessageTest, AFreshRegistryHasEveryWindowHiddenWhereItIsCreated) {
  forms::TFormRegistry R;
  // A pointer, a visible flag and a set of bounds are changed in three different entries, so the
  // assignment of an empty registry below has one of each to put back.
  TTestView Window;
  forms::RegisterForm(R, forms::FIPRINTER, &Window);
  forms::ShowForm(R, forms::FICONSOLE);
  forms::SetFormBounds(R, forms::FITRACE, {1, 1, 1, 1});
  R = {};
  for (int I = 0; I < forms::FormCount; ++I) {
    const forms::TFormControl& E = forms::GetFormControl(R, forms::TFormID(I));
    EXPECT_EQ(E.FCFormID, I);
    EXPECT_EQ(E.FCFormPtr, nullptr);
    // Handles run from 1 upwards, so no window has handle 0.
    EXPECT_EQ(E.FCFormHandle, I + 1);
    EXPECT_FALSE(E.Visible);
    EXPECT_EQ(E.Bounds, forms::CreatedBounds[I]) << forms::FormNames[I];
  }
}

TEST(BatchHostTest, CallsFromOtherThreadsRunOnTheInterfaceThreadInOrder) {
  std::ostringstream Out;
  TBatchHost Host(Out);
  // The calls are served where RunUntil runs, which is this thread. Order needs no lock, since it
  // is filled here alone and read after the worker has ended.
  const auto Main = std::this_thread::get_id();
  std::vector<int> Order;
  std::atomic<bool> Done{false};
  std::thread Worker([&] {
    for (int I = 0; I < 100; ++I)
      Host.RunOnInterfaceThread([&, I] {
        EXPECT_EQ(std::this_thread::get_id(), Main);
        Order.push_back(I);
      });
    // An exception thrown in the call comes out on the worker's side, so the worker must wait for
    // the call to finish. The -1 pushed from the handler proves that it arrived there.
    try {
      Host.RunOnInterfaceThread([] { throw EFileError("failed there"); });
    } catch (const EFileError& E) {
      Host.RunOnInterfaceThread([&] { Order.push_back(-1); });
    }
    // Set after the last call has returned, so RunUntil cannot leave while a call is still
    // waiting.
    Done = true;
  });
  // This has to come before the join: the worker waits for its calls to be run, and joining first
  // would leave both threads waiting for each other.
  Host.RunUntil([&] { return Done.load(); });
  Worker.join();
  ASSERT_EQ(Order.size(), 101u);
  for (int I = 0; I < 100; ++I) EXPECT_EQ(Order[I], I);
  EXPECT_EQ(Order.back(), -1);
  // On the interface thread a call runs at once.
  int Direct = 0;
  Host.RunOnInterfaceThread([&] { ++Direct; });
  EXPECT_EQ(Direct, 1);
}

TEST(BatchHostTest, DialogsPrintAndContinue) {
  std::ostringstream Out;
  TBatchHost Host(Out);
  // No one is there to answer, so a Yes/No question is taken as Yes and a plain note as OK, while
  // a file dialog counts as cancelled.
  EXPECT_EQ(Host.MessageBox("Go on?", "Q", TMsgButtons::YesNo, TMsgIcon::Warning), TMsgResult::Yes);
  EXPECT_EQ(Host.MessageBox("Two\rlines", "Note", TMsgButtons::OK, TMsgIcon::None), TMsgResult::OK);
  TFileDialogRequest R;
  R.Title = "Open file";
  R.FileName = "X.BIN";
  EXPECT_FALSE(Host.FileDialog(R));
  // Carriage returns are printed as line feeds, so "\r\r" shows as an empty line. The panel is
  // also kept in ErrorPanels, where the message boxes above are not counted.
  Host.ShowErrorPanel("Script", "Error in line 1 of T.EC7:-\r\rX\r\rBad");
  EXPECT_EQ(Out.str(),
            "[Q] Go on?\n[Note] Two\nlines\n[Open file] X.BIN (no dialog in a batch run: cancelled)\n"
            "[Script Error] Error in line 1 of T.EC7:-\n\nX\n\nBad\n");
  EXPECT_EQ(Host.ErrorPanels.size(), 1u);
}

}  // namespace
}  // namespace orvix::test
