// The printer window's page position: following the printed lines with Upd,
// staying put without it, clearing, and the column ruler's text.
#include "UnitViewSupport.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "channels/PrintOut.h"
#include "channels/ColumnRuler.h"
#include "views/PrinterView.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;
using namespace prnview;

constexpr uint16_t PRA = 01361;

class TPrinterHooks : public TTestHooks {
 public:
  int Changes = 0;
  void PrinterChanged() override { ++Changes; }
};

// Feeds words straight to the printer, without a channel program or core, and reads the view's
// shared state: PageTop is the line shown at the top, TopLine the position wanted next, and
// UpdFlag says that the page shown still has to catch up.
class PrinterViewTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetHooks(&Hooks);
    Initialize(Views.Printer, Machine);
    // Fixes the arithmetic below: after n lines the top is n + 2 - 10, but at least 1.
    LinesPerPage = 10;
    Chan(1).SelectDevice(LstDev, true);
  }
  void PrintLines(int N) {
    for (int L = 0; L < N; ++L)
      for (TWord W : RowBinaryImage("LINE " + std::to_string(L))) LstDev->WriteWord(W);
  }
  TPrinterHooks Hooks;
};

TEST_F(PrinterViewTest, WithUpdThePageFollowsEveryLine) {
  PrintLines(5);
  EXPECT_EQ(PageTop, 1);  // the page is not full yet
  PrintLines(10);
  EXPECT_EQ(Machine.PrintOut.Count(), 15u);
  EXPECT_EQ(PageTop, 15 + 2 - 10);
  EXPECT_FALSE(UpdFlag);
}

TEST_F(PrinterViewTest, WithoutUpdThePageStaysWhereItWas) {
  SetUpd(Views.Printer, false);
  PrintLines(15);
  EXPECT_EQ(PageTop, 1);
  // The wanted position moves on to 15 + 2 - 10 = 7 though the page shown does not.
  EXPECT_EQ(TopLine, 7);
  EXPECT_TRUE(UpdFlag);
  SetUpd(Views.Printer, true);  // the next printed line scrolls into view
  PrintLines(1);
  EXPECT_EQ(PageTop, 8);
}

TEST_F(PrinterViewTest, TheUpdateTimerShowsAPendingUpdate) {
  SetUpd(Views.Printer, false);
  PrintLines(12);
  EXPECT_EQ(TimerInterval(Views.Printer), 250);
  // Calls the handler directly, so no time has to pass; 12 + 2 - 10 = 4.
  TimerTimer(Views.Printer);
  EXPECT_EQ(PageTop, 4);
  EXPECT_FALSE(UpdFlag);
  SetUpd(Views.Printer, true);
  EXPECT_EQ(TimerInterval(Views.Printer), 5000);
}

TEST_F(PrinterViewTest, ClearingShowsTheEmptyPageFromItsTop) {
  const struct {
    const char* Name;
    void (*Act)();
  } Cases[] = {{"the Clear key", [] { Clear(Views.Printer, Machine); }},
               {"a clear request to the printer", [] { Control(PRA, FCCLEAR); }}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    PrintLines(20);
    ASSERT_GT(PageTop, 1);
    // Taken after printing, so that the rise checked below is due to the clearing alone.
    const int Before = Hooks.Changes;
    C.Act();
    EXPECT_TRUE(Machine.PrintOut.Empty());
    EXPECT_EQ(PageTop, 1);
    EXPECT_EQ(TopLine, 1);
    EXPECT_GT(Hooks.Changes, Before);
    // The next case prints again without a new SetUp, so the printer is selected anew after the
    // clear.
    Chan(1).SelectDevice(LstDev, true);
  }
}

TEST_F(PrinterViewTest, SavePageWritesThePageWhereTheOperatorChooses) {
  TDialogHost Host;
  SetHost(&Host);
  MakeFolders(paths::OutputPath);
  PrintLines(3);
  SavePage(Machine);  // cancelled: nothing written
  ASSERT_EQ(Host.Dialogs.size(), 1u);
  // R refers into Host.Dialogs, so it is read before the next SavePage can grow that vector.
  const TFileDialogRequest& R = Host.Dialogs[0];
  EXPECT_TRUE(R.Save);
  EXPECT_EQ(R.FileName, "Orv716.PRN");
  EXPECT_EQ(R.Folder, paths::OutputPath + "/");
  EXPECT_EQ(R.DefaultExt, ".PRN");
  EXPECT_FALSE(FileExists(paths::OutputPath + "/Orv716.PRN"));

  Host.Chosen = Temp.File("PAGE.TXT");
  SavePage(Machine);
  EXPECT_EQ(ReadLines(Temp.File("PAGE.TXT")), Machine.PrintOut.GetLines());
  EXPECT_EQ(ReadLines(Temp.File("PAGE.TXT")).back().substr(0, 6), "LINE 2");
  EXPECT_EQ(Machine.PrintOut.Count(), 3u);  // the page stays
  // Host is a local object; the shared host is put back before it goes out of scope.
  SetHost(&TestHost);
}

TEST_F(PrinterViewTest, ScrollingThePageMovesTheNextUpdate) {
  SetUpd(Views.Printer, false);
  PrintLines(3);
  PagePositionChange(Views.Printer, 2);
  EXPECT_EQ(PageTop, 2);
  EXPECT_EQ(TopLine, 2);
}

TEST_F(PrinterViewTest, CaptionFollowsTheAttachedFileName) {
  EXPECT_EQ(Caption, "IBM 716 Line Printer");
  WriteText(Temp.File("LIST.PRN"), "");
  Control(PRA, FCOPEN, 0, Temp.File("LIST.PRN"));
  // The caption shows the bare file name, without its folder.
  EXPECT_EQ(Caption, "RID 7094 Azedazud - LIST.PRN");
}

TEST_F(PrinterViewTest, ColumnRulerNumbersAHundredColumns) {
  const std::string Tens = ruler::RulerTens(), Units = ruler::RulerUnits();
  ASSERT_EQ(Tens.size(), 100u);
  ASSERT_EQ(Units.size(), 100u);
  EXPECT_EQ(Tens, "         1         2         3         4         5         6         7         8         9"
                  "         H");
  // Column 1 is index 0; column 57 gives 7 and column 60 gives 0.
  for (int Col = 1; Col <= 100; ++Col) EXPECT_EQ(Units[Col - 1], char('0' + Col % 10)) << Col;
}

}  // namespace
}  // namespace orvix::test
