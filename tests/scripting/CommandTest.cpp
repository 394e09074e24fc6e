// What the commands do, run end to end on the script thread.
#include <filesystem>

#include "ScriptFixture.h"
#include "views/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "scripting/OCLThread.h"
#include "scripting/ScriptDialogState.h"
#include "tracing/TraceLog.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using core::Core;
using script::ScriptDialog;

// Runs scripts on the script thread and then inspects what they changed: core, the script dialog,
// the window registry, the processor, the trace and the tape viewer. Batch stands in for the
// operator and answers dialogs, and Out collects what is printed. Many scripts end in a CORE store
// that serves as a marker: a stored word proves that the script got that far, a zero that it did
// not. The condition IF '0' = 1 is false and is used to have a command read but not carried out.
class CommandTest : public ScriptTest {
 protected:
  // The texts of the dialog's items, clickable ones in brackets.
  static std::vector<std::string> ItemTexts() {
    // Reads the shared ScriptDialog, so it tells how the most recent script left the dialog; call
    // it after Run.
    std::vector<std::string> T;
    for (const auto& I : ScriptDialog.Items)
      T.push_back(I.Kind == script::DICLIKLABEL ? "[" + I.Text + "]" : I.Text);
    return T;
  }
};

TEST_F(CommandTest, DisplayShowsItsLinesAndWaitsForContinue) {
  // The comment ends with its line and the DISPLAY goes on with 'B' on the next. SPACE and the
  // empty string together leave one empty line.
  Run("DISPLAY 'A' * a comment\n 'B' SPACE ''\nCORE [1] = 1");
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"A", "B", ""}));
  EXPECT_TRUE(ScriptDialog.ShowPbContinue);
  EXPECT_TRUE(ScriptDialog.ShowPbCancel);
  EXPECT_FALSE(forms::FormVisible(forms::FISCRIPT));  // Continue hid it again
  EXPECT_NE(Out.str().find("A\nB\n\n-> Continue"), std::string::npos) << Out.str();
  EXPECT_EQ(Core[1], 1);
}

TEST_F(CommandTest, DisplayNowaitShowsWithoutButtonsAndGoesOn) {
  // NOCLEAR keeps the items of the DISPLAY before it, so the second one holds both lines. DISPEND
  // closes the list and lets CORE follow on the same line.
  Run("DISPLAY NOWAIT 'Working...'\nCORE [1] = 1\nDISPLAY NOCLEAR 'Done' DISPEND CORE [2] = 2");
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"Working...", "Done"}));
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 2);
  const std::string S = Out.str();
  EXPECT_EQ(S.find("Working...\n-> Continue"), std::string::npos);  // nothing to press at first
  // The second DISPLAY prints the whole dialog again, the kept line included, and this time waits
  // for Continue.
  EXPECT_NE(S.find("Working...\nDone\n-> Continue"), std::string::npos) << S;
}

TEST_F(CommandTest, DisplayOptionsReturnTheChosenNumber) {
  // The number that the batch host answers with. Options count from 1 in the order given, so 2
  // picks 'No'.
  Batch.Option = 2;
  Run("DISPLAY 'Pick one' OPTION 'Yes' OPTION ('No') DISPEND\n"
      "IF OPTNUM = 2 THEN CORE [1] = 1\nIF OPTNUM = 1 THEN CORE [2] = 2");
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"Pick one", "[Yes]", "[No]"}));
  // An option has to be chosen, so there is no plain Continue; Cancel stays.
  EXPECT_FALSE(ScriptDialog.ShowPbContinue);
  EXPECT_TRUE(ScriptDialog.ShowPbCancel);
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 0);
  EXPECT_NE(Out.str().find("  [1] Yes\n  [2] No\n-> option 2"), std::string::npos);
}

TEST_F(CommandTest, ASkippedDisplayStillRebuildsTheItems) {
  // The items are replaced while the command is read, before the false condition keeps it from
  // being shown. Thus 'one' is gone although 'two' never appears in the output.
  Run("DISPLAY 'one'\nIF '0' = 1 THEN DISPLAY 'two'\nCORE [1] = 1");
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"two"}));
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Out.str().find("two"), std::string::npos);  // not shown
}

TEST_F(CommandTest, DialogWidthFollowsTheLongestLine) {
  Run("DISPLAY NOWAIT 'short'");
  EXPECT_EQ(forms::GetFormBounds(forms::FISCRIPT).Width, 320);
  Run("DISPLAY NOWAIT '" + std::string(60, 'x') + "'");
  EXPECT_EQ(ScriptDialog.MaxWid, 393);
  // The form is 20 wider than the longest line, 393 + 20; the short line above stays at 320.
  EXPECT_EQ(forms::GetFormBounds(forms::FISCRIPT).Width, 413);
  EXPECT_EQ(forms::GetFormBounds(forms::FISCRIPT).Height, 15 + 16 + 80);
}

TEST_F(CommandTest, PauseOffersAClickableLine) {
  // The clickable line counts as option 1, which is what the script finds in OPTNUM afterwards.
  Run("PAUSE 'Check the printer'\nIF OPTNUM = 1 THEN CORE [1] = 1");
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"[Script Paused.]", "Check the printer"}));
  EXPECT_EQ(Core[1], 1);
}

TEST_F(CommandTest, ColoursApplyToItemsAddedAfterThem) {
  // An item takes its colour when it is added. TCOLOUR RED follows 'black' and so leaves it alone,
  // and the second DISPLAY picks up red for its text and the HCOLOUR value for its option.
  Run("DISPLAY NOWAIT 'black' TCOLOUR RED HCOLOUR $00FF00 BCOLOUR YELLOW\n"
      "DISPLAY NOCLEAR NOWAIT 'red' OPTION 'lime'");
  ASSERT_EQ(ScriptDialog.Items.size(), 3u);
  EXPECT_EQ(ScriptDialog.Items[0].Colour, script::clBlack);
  EXPECT_EQ(ScriptDialog.Items[1].Colour, script::clRed);
  EXPECT_EQ(ScriptDialog.Items[2].Colour, 0x00FF00u);
  EXPECT_TRUE(ScriptDialog.Items[2].Bold);
  // Yellow is red plus green, so red sits in the lowest byte and blue in the highest.
  EXPECT_EQ(ScriptDialog.FormColour, 0x00FFFFu);
  Run("BCOLOUR INFOBK TCOLOUR LTGRAY HCOLOUR DKGRAY");
  EXPECT_EQ(ScriptDialog.FormColour, script::clInfoBk);
  // In hexadecimal this is C0C0C0, and the dark grey below is 808080.
  EXPECT_EQ(ScriptDialog.TColour, 12632256u);
  EXPECT_EQ(ScriptDialog.HColour, 8421504u);
}

TEST_F(CommandTest, ShowHideAndWindowActOnTheRegistry) {
  // Both "WINDOW =" and further names after commas are optional in SHOW. PLOT is shown first so
  // that HIDE has something to undo.
  Run("SHOW WINDOW = TRACE, PLOT SHOW READER\nHIDE PLOT\n"
      "WINDOW TRACE TOP = 0, LEFT = 600, WIDTH = 400, HEIGHT = 300");
  EXPECT_TRUE(forms::FormVisible(forms::FITRACE));
  EXPECT_TRUE(forms::FormVisible(forms::FIREADER));
  EXPECT_FALSE(forms::FormVisible(forms::FICOREPLOT));
  EXPECT_EQ(forms::GetFormBounds(forms::FITRACE), (forms::TFormBounds{600, 0, 400, 300}));
  EXPECT_GT(Hooks.CheckBoxUpdates, 0);
}

// A batch host that records how long scripts ask to sleep.
class TSleepHost : public TBatchHost {
 public:
  using TBatchHost::TBatchHost;
  std::vector<int> Sleeps;
  // Records the time and returns at once, so the test does not really wait.
  void SleepMs(int MS) override { Sleeps.push_back(MS); }
};

TEST_F(CommandTest, SleepWaitsTheGivenTime) {
  TSleepHost Sleeper(Out);
  SetHost(&Sleeper);
  // SLEEP without a number means 1000 ms. The skipped SLEEP 5 must not reach the host, and
  // $FFFFFFFF, which is -1 in 32 bits, comes out as 0.
  WriteScript("T.EC7", "SLEEP SLEEP 250 IF '0' = 1 THEN SLEEP 5 SLEEP $FFFFFFFF");
  script::ResetAndRunScript("T", script::TParmList{});
  Sleeper.RunUntil([] { return script::OCLThread->Idle(); });
  // The script thread is ended while Sleeper is still the host, and Batch is put back before
  // Sleeper goes out of scope; otherwise the host in use would be a destroyed object.
  script::DestroyScriptThread();
  SetHost(&Batch);
  EXPECT_EQ(Sleeper.Sleeps, (std::vector<int>{1000, 250, 0}));
}

TEST_F(CommandTest, ChkICtrThatMatchesWaitsWithTheDialogAsItWas) {
  // Octal 0144 is the decimal 100 that CHKICTR is given, so the check matches and its message is
  // not used.
  cpu::InstCtr = 0144;
  Run("DISPLAY NOWAIT 'kept'\nCHKICTR 100 'Test 3 failed'\nCORE [1] = 1");
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(script::OCLThread->ChkICtrMismatches, 0);
  EXPECT_EQ(Core[1], 1);
  // The dialog keeps the items and buttons it had: a batch run goes on by itself.
  EXPECT_FALSE(ScriptDialog.ShowPbContinue);
}

TEST_F(CommandTest, ChkICtrMismatchShowsARedDialog) {
  cpu::InstCtr = 077;
  // Two checks fail, one without a text and one with spaces around it. The dialog keeps the second
  // with its text trimmed; the heading "Unexpected Error:-" in the output belongs to the first.
  Run("CHKICTR 100\nCORE [1] = 1\nCHKICTR 100 '  Test 3 failed  '");
  EXPECT_EQ(script::OCLThread->ChkICtrMismatches, 2);
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{
                             "Test 3 failed", "",
                             "The emulator has stopped at address 00077\r, but a stop at address 00144 was expected.",
                             ""}));
  EXPECT_EQ(ScriptDialog.FormColour, script::clRed);
  EXPECT_EQ(ScriptDialog.Items[0].Colour, script::clWhite);
  EXPECT_EQ(Core[1], 1);  // the operator's Continue goes on
  EXPECT_NE(Out.str().find("Unexpected Error:-\n\nThe emulator has stopped at address 00077\n, but a stop"),
            std::string::npos);
}

TEST_F(CommandTest, CoreStoresWordsAndSetsTheSize) {
  // $7FFF is the last of 32768 words. A hexadecimal value is a signed 32-bit number, so $80000000
  // fills the top bits and becomes 0760000000000.
  Run("CORE [$7FFF] = $FFFFFFFF CORE [0] = 2147483647 CORE [2] = $80000000");
  EXPECT_EQ(Core[077777], 0777777777777);  // extended with its sign to 36 bits
  EXPECT_EQ(Core[0], 017777777777);
  EXPECT_EQ(Core[2], 0760000000000);
  // This is 2 to the 36th, the first number too large for a word; one less is accepted below.
  EXPECT_EQ(ErrorOf("CORE [1] = 68719476736"), "Invalid numeric character: \"\x1A\"");
  // A decimal word reaches all 36 bits; a number that is no word stays 32-bit.
  Run("CORE [3] = 68719476735 CORE [4] = 2147483648 CORE [5] = 34359738368");
  EXPECT_EQ(Core[3], 0777777777777);
  // The decimal 2147483648 has the same 32 bits as $80000000 above but keeps its positive value.
  EXPECT_EQ(Core[4], 020000000000);
  EXPECT_EQ(Core[5], 0400000000000);
  Run("CORE SIZE = 16384");
  // The one panel is from the oversized number; the runs after it added none.
  EXPECT_EQ(Batch.ErrorPanels.size(), 1u);
  EXPECT_EQ(core::CoreSize, 16384);
}

// The machine has run the word at 0101 (and holds it decoded); the script
// replaces it (TSX 0102,1 by TSX 0102,2) and starts the machine again, which
// runs the new word.
TEST_F(CommandTest, AWordTheScriptStoresRunsAtTheNextStart) {
  using namespace op;
  const TWord Words[] = {Inst(NOP), Inst(TSX, 0102, 1), Inst(HPR), Inst(TRA, 0100)};
  for (TAddr A = 0; A < 4; ++A) Core[0100 + A] = Words[A];
  cpu::SetIC(0100, TCNONE);
  // Word 65 is 0101 in octal. The second start goes on at 0103, where the TRA leads back to 0100.
  Run("PRESS START\nCORE [65] = " + std::to_string(Inst(TSX, 0102, 2)) + "\nPRESS START\n");
  ASSERT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  EXPECT_EQ(Core[0101], Inst(TSX, 0102, 2));
  // TSX stores the two's complement of its own address in 15 bits: 0100000 - 0101 = 077677.
  EXPECT_EQ(cpu::XegXR[1], 077677);  // -0101, by the first run
  EXPECT_EQ(cpu::XegXR[2], 077677);  // by the second
  EXPECT_EQ(cpu::InstCtr, 0103);
  // Three instructions up to the first halt, then four with the TRA.
  EXPECT_EQ(cpu::InstCount, 7);
}

TEST_F(CommandTest, SetEnterAndAdrStop) {
  // KEYS is octal, so 17 gives 15, while ADRSTOP is decimal. The skipped SET CPU 704 must leave
  // the 7090 in place.
  Run("SET CPU = 7090 SET LOG ON ENTER KEYS = 17\nIF '0' = 1 THEN SET CPU 704\nADRSTOP = 200 COUNT 3");
  EXPECT_EQ(cpu::CPUType, 7090);
  EXPECT_TRUE(cpu::MTagMode);
  EXPECT_TRUE(Machine.InstCountLogging);
  EXPECT_EQ(cpu::KeysReg, 15);
  EXPECT_EQ(stops::FetchStopAddr, 200);
  EXPECT_EQ(stops::FetchStopCount, 3);
  EXPECT_TRUE(stops::FetchStopStop);
  EXPECT_FALSE(stops::FetchStopTrace);
  Run("ENTER KEYS 37777777777 ADRSTOP OFF SET LOG OFF");
  EXPECT_EQ(cpu::KeysReg, -1);  // the 32-bit value extended with its sign
  // One past the highest address, 32767, so that no fetch can match it.
  EXPECT_EQ(stops::FetchStopAddr, 32768);
  EXPECT_EQ(stops::FetchStopCount, 1);
  EXPECT_FALSE(Machine.InstCountLogging);
  Run("ENTER KEYS CORE [1] = 1");  // no number: nothing is entered
  EXPECT_EQ(cpu::KeysReg, -1);
  EXPECT_EQ(Core[1], 1);
}

TEST_F(CommandTest, TraceAndPlotSwitchTheirWindows) {
  Run("TRACE ON PLOT CLEAR");
  EXPECT_TRUE(trace::TracDisp);
  EXPECT_TRUE(forms::FormVisible(forms::FITRACE));
  EXPECT_TRUE(core::PlotDisp);
  EXPECT_TRUE(forms::FormVisible(forms::FICOREPLOT));
  // The clear may be counted by either set of hooks, so their sum must be exactly one.
  EXPECT_EQ(TestHooks.PlotClears + Hooks.PlotClears, 1);
  Run("TRACE = OFF PLOT OFF");
  EXPECT_FALSE(trace::TracDisp);
  EXPECT_FALSE(forms::FormVisible(forms::FITRACE));
  EXPECT_FALSE(core::PlotDisp);
  EXPECT_FALSE(forms::FormVisible(forms::FICOREPLOT));
}

TEST_F(CommandTest, TraceSaveWritesTheTraceFile) {
  trace::AddTraceEntry(Machine.Log, "000000 x", trace::TIGEN);
  // A bare file name goes to the output folder; without FILE the name is Orvix.TRC.
  Run("TRACE SAVE TO FILE 'RUN.TRC' TRACE SAVE");
  EXPECT_TRUE(FileExists(paths::OutputPath + "/RUN.TRC"));
  EXPECT_TRUE(FileExists(paths::OutputPath + "/Orvix.TRC"));
}

TEST_F(CommandTest, TapeViewSettings) {
  WriteScript("DECK.TXT", "ONE\nTWO\n");
  Run("CONFIG ADD TAPE A2\nMOUNT TAPE A2 FILE 'DECK.TXT'\n"
      "TAPEVIEW TAPE A2, MODE BIN, LINE = 10, DEBLOCK 4, SAVE TO FILE 'DUMP.TXT'");
  // Decimal 642 is octal 01202, the address of unit 2 on channel A.
  EXPECT_EQ(tapeview::TapAdr, 642);
  EXPECT_TRUE(forms::FormVisible(forms::FITAPEVIEW));
  EXPECT_FALSE(tapeview::BCDMode);
  EXPECT_EQ(tapeview::TopLineNumb, 10);
  // A factor above zero also turns deblocking on; the 0 given further down turns it off.
  EXPECT_EQ(tapeview::BlockFactor, 4);
  EXPECT_TRUE(tapeview::Deblock);
  // The binary listing of the two 84-frame records and the closing block.
  const std::vector<std::string> Dump = ReadLines(paths::OutputPath + "/DUMP.TXT");
  EXPECT_EQ(Dump, tapeview::Listing.Lines());
  EXPECT_GT(Dump.size(), 28u);
  Run("TAPEVIEW MODE BCD, DEBLOCK 0");
  EXPECT_TRUE(tapeview::BCDMode);
  EXPECT_FALSE(tapeview::Deblock);
  Run("CONFIG DEL TAPE A2");  // the viewer forgets a deleted drive
  EXPECT_EQ(tapeview::TapAdr, 0);
  // The viewer's pointer must not outlive the drive it refers to.
  EXPECT_EQ(tapeview::TapDev, nullptr);
  Run("TAPEVIEW TAPE B3\nCORE [1] = 1");  // no such drive: the error panel ends the script
  EXPECT_EQ(LastPanel().rfind("Control Execution: ", 0), 0u);
  EXPECT_EQ(Core[1], 0);
}

TEST_F(CommandTest, SysCmdRunsACommandAndKeepsItsStatus) {
  // SYSCMD as a condition is true when the last command ended with status 0. It keeps that result
  // through the following lines until another RUN replaces it.
  Run("SYSCMD RUN 'exit 3'\nIF SYSCMD THEN CORE [1] = 1\nIF NOT SYSCMD THEN CORE [2] = 2\n"
      "SYSCMD RUN 'true'\nIF SYSCMD THEN CORE [3] = 3");
  EXPECT_EQ(Core[1], 0);
  EXPECT_EQ(Core[2], 2);
  EXPECT_EQ(Core[3], 3);
}

TEST_F(CommandTest, SysCmdShowsItsOutputAndRunsInItsFolder) {
  // The folder has to exist before WORKDIR OUT makes it the place where pwd runs.
  std::filesystem::create_directories(paths::OutputPath);
  paths::EXEPATH = Temp.Path() + "/Bin/";
  // The command is a string expression, joined before it runs, and the output heading shows the
  // joined text. WORKDIR OUT names a built-in variable, not a folder called OUT.
  Run("SYSCMD OUTPUT ON\nSYSCMD RUN 'echo hello' + ' there'\nSYSCMD OUTPUT OFF\n"
      "SYSCMD WORKDIR OUT\nSYSCMD RUN 'pwd > where.txt'");
  EXPECT_NE(Out.str().find("[Output from: echo hello there] hello there"), std::string::npos) << Out.str();
  ASSERT_TRUE(FileExists(Temp.File("Output/where.txt")));
  EXPECT_NE(ReadWholeFile(Temp.File("Output/where.txt")).find("/Output"), std::string::npos);
  EXPECT_EQ(script::OCLThread->SYSCMDDIR, Temp.Path() + "/Output");
}

TEST_F(CommandTest, ConfigSetsTheChannelCountAndEndsWithOneRedisplay) {
  // Neighbouring CONFIG commands form one configuration. The drives are displayed again once, when
  // CORE ends it, and not after each command.
  Run("CONFIG SET CHANNELS = 3\nCONFIG SET CHANNELS 4\nCORE [1] = 1\n");
  EXPECT_EQ(chan::LastChan, 4);
  EXPECT_EQ(Hooks.DriveDisplays, 1);
  Run("CONFIG SET CHANNELS = 2\n");  // the end of the file ends the configuration too
  EXPECT_EQ(chan::LastChan, 2);
  EXPECT_EQ(Hooks.DriveDisplays, 2);
  Run("IF '0' = 1 THEN CONFIG SET CHANNELS = 5\nCORE [1] = 1");  // skipped, but still ended
  EXPECT_EQ(chan::LastChan, 2);
  EXPECT_EQ(Hooks.DriveDisplays, 3);
}

}  // namespace
}  // namespace orvix::test
