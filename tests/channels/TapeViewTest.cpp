// The tape viewer's operations: choosing the listing by the drive's file,
// top and selected lines, Find, Next Mark, saving, and forgetting a drive.
#include "UnitViewSupport.h"
#include "views/TapeDrives.h"
#include "views/TapeViewState.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;
using namespace tapeview;
using Lines = std::vector<std::string>;

// Mounts tape images written to a temporary folder and runs the tape viewer's operations on them.
// A test usually builds its frames, passes them to View, which writes, mounts and selects them,
// and then calls an operation that lists, such as SetDispMode or SetDeblock, because a newly
// selected tape has no listing yet. Results are read back from state the viewer's functions share,
// such as BCDMode, TopIndex, SelIndex and MarkPtr, and from the lines held in Listing. Those
// values carry over from call to call, so the order of calls within a test matters.
constexpr uint16_t A1 = 01201, A2 = 01202;

class TViewHooks : public TTestHooks {
 public:
  int Changes = 0;
  void TapeViewChanged() override { ++Changes; }
};

class TapeViewTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Installed after the base set-up so that this fixture's counter is the one that receives
    // TapeViewChanged.
    SetHooks(&Hooks);
    DefineDevice(A1, DT729);
    DefineDevice(A2, DT729);
  }
  // Mounts an image named Name holding B on drive DA and shows it in the viewer.
  void View(const Bytes& B, const std::string& Name, uint16_t DA = A1) {
    // The image must be on disk before FCOPEN mounts it, and mounted before the drive is selected,
    // because the viewer takes the mode and caption from the drive's file name.
    WriteBytes(Temp.File(Name), B);
    Control(DA, FCOPEN, 0, Temp.File(Name));
    SelectDriveByAdr(Views.TapeView, Machine, Views.Forms, DA);
  }
  const Lines& Listed() { return Listing.Lines(); }
  TViewHooks Hooks;
};

// The first character of each record is a printer carriage control: 1 for a new page, blank for
// the next line, 0 for a blank line before the text.
const Bytes Sysout = Joined({BcdRecord("1TITLE"), BcdRecord(" LINE ONE"), BcdRecord("0LINE TWO")});

// The same frames are listed two ways. Under SYSOUT the control characters are carried out, so 1
// and 0 each put an empty line before their text; under PRINT they stay as the first character of
// the line.
TEST_F(TapeViewTest, TheListingFollowsTheFileName) {
  const struct {
    const char* Name;
    Lines Expected;
  } Cases[] = {
      {"SYSOUT.BCD", {"", "TITLE", "LINE ONE", "", "LINE TWO"}},
      {"PRINT.BCD", {"1TITLE", " LINE ONE", "0LINE TWO"}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    View(Sysout, C.Name);
    SetDispMode(Views.TapeView, Machine, true);
    EXPECT_EQ(Listed(), C.Expected);
    EXPECT_EQ(Caption(Views.TapeView, Machine), std::string("RID 7094 Azedazud - Tape Viewer: ") + C.Name);
    EXPECT_TRUE(forms::FormVisible(forms::FITAPEVIEW));
    // Qualified because the fixture's own Listed() hides the viewer's flag of that name.
    EXPECT_TRUE(tapeview::Listed);
  }
}

// BIN and BCD override the mode shown before, in either letter case, while another extension such
// as TAP leaves it alone. Both starting modes are tried with TAP to show this.
TEST_F(TapeViewTest, ATapeOpensInTheModeItsExtensionSays) {
  const struct {
    const char* Name;
    bool Before;  // the mode shown before
    bool Opened;  // the mode it opens in
  } Cases[] = {
      {"DATA.BIN", true, false}, {"data.bin", true, false}, {"SYSOUT.BCD", false, true},
      {"print.bcd", false, true}, {"IMAGE.TAP", false, false}, {"IMAGE.TAP", true, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    BCDMode = C.Before;
    View(BcdRecord("DATA"), C.Name);
    EXPECT_EQ(BCDMode, C.Opened);
    LoadDisplay(Views.TapeView, Machine);
    ASSERT_FALSE(Listed().empty());
    if (C.Opened)
      EXPECT_EQ(Listed().front(), "DATA");
    else
      EXPECT_EQ(Listed().front().substr(0, 16), "00000000 000000 ") << "a byte and word dump";
  }
}

TEST_F(TapeViewTest, ReopenedInAnotherModeTheDriveDropsItsListing) {
  View(BcdRecord("DATA"), "D.BCD");
  SetDispMode(Views.TapeView, Machine, false);  // the operator's choice
  ASSERT_FALSE(Listed().empty());
  // Selecting the drive again applies the mode of its extension. BCD differs from the binary mode
  // just chosen, so the old dump no longer fits and is dropped.
  SelectDriveByAdr(Views.TapeView, Machine, Views.Forms, A1);
  EXPECT_TRUE(BCDMode);
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(tapeview::Listed);
}

TEST_F(TapeViewTest, BinaryModeAndTheTopLine) {
  View(BinRecord({1, 2, 3, 4}), "DATA.BIN");
  SetDispMode(Views.TapeView, Machine, false);
  ASSERT_EQ(Listed().size(), 4u);
  // Each dump line starts with the decimal byte offset and the word number, both counted from 0.
  // Word 3 starts at byte 3 * 6 = 18.
  EXPECT_EQ(Listed()[3].substr(0, 16), "00000018 000003 ");
  EXPECT_EQ(TopIndex, 0);  // selecting a drive starts at the top
  SetLineNumb(Views.TapeView, Machine, 3);
  EXPECT_EQ(TopIndex, 2);
  SetLineNumb(Views.TapeView, Machine, 99);
  EXPECT_EQ(TopIndex, 3);  // the last line at most
  EXPECT_FALSE(DispEnabled);  // Redisplay waits for an edit of the data size
  WordCountChanged(Views.TapeView);
  EXPECT_TRUE(DispEnabled);
}

TEST_F(TapeViewTest, DeblockingFromTheBoxesAndFromScripts) {
  View(BcdRecord("ABCDEFGHIJKL"), "CARDS.BCD");
  SetDeblock(Views.TapeView, Machine, 5);
  // Twelve characters in blocks of 5 give 5, 5 and a short last line of 2.
  EXPECT_EQ(Listed(), (Lines{"ABCDE", "FGHIJ", "KL"}));
  SetDeblockOn(Views.TapeView, Machine, false);
  EXPECT_EQ(Listed(), Lines{"ABCDEFGHIJKL"});
  SetDeblockOn(Views.TapeView, Machine, true);
  SetBlockFactorText(Views.TapeView, Machine, "6");
  EXPECT_EQ(Listed(), (Lines{"ABCDEF", "GHIJKL"}));
  SetBlockFactorText(Views.TapeView, Machine, "six");  // not a number: 0, no deblocking
  EXPECT_EQ(BlockFactor, 0);
  EXPECT_EQ(Listed(), Lines{"ABCDEFGHIJKL"});
  SetDeblock(Views.TapeView, Machine, 0);
  EXPECT_FALSE(Deblock);
}

TEST_F(TapeViewTest, FindSearchesOnFromTheSelectedLine) {
  View(Joined({BcdRecord("ALPHA"), BcdRecord("BETA"), BcdRecord("GAMMA"), BcdRecord("DELTA"),
               BcdRecord("BETA TWO")}),
       "WORDS.BCD");
  SetDispMode(Views.TapeView, Machine, true);
  ASSERT_TRUE(FindText(Views.TapeView, "beta"));
  EXPECT_EQ(SelIndex, 1);
  EXPECT_EQ(TopIndex, 0);
  ASSERT_TRUE(FindText(Views.TapeView, "Beta"));
  EXPECT_EQ(SelIndex, 4);
  // A hit is placed two lines below the top: 4 - 2 = 2. For the first hit, 1 - 2 would be
  // negative, so the top stayed at 0.
  EXPECT_EQ(TopIndex, 2);  // third from the top
  EXPECT_FALSE(FindText(Views.TapeView, "beta"));
  EXPECT_EQ(SelIndex, 4);  // a failed search keeps the selection
  SetSelIndex(Views.TapeView, -1);         // editing the search text clears the selection
  ASSERT_TRUE(FindText(Views.TapeView, "ALPHA"));
  EXPECT_EQ(SelIndex, 0);
  EXPECT_FALSE(FindText(Views.TapeView, ""));
}

TEST_F(TapeViewTest, NextMarkStepsThroughGapsMarksAndShortWords) {
  // Words, then a short word with its gap, a mark, and whole words.
  const Bytes Rec8{0x81, 0x02, 0x43, 0x04, 0x45, 0x46, 0x07, 0x08};
  const Bytes Rec12 = BinRecord({5, 6});
  // The first six frames of Rec8 fill a word, so its last two, 07 and 08, are left as the short
  // word.
  View(Joined({BinRecord({1, 2, 3}), Rec8, FileMarkFrame, Rec12}), "MARKS.BIN");
  SetDispMode(Views.TapeView, Machine, false);
  std::vector<int32_t> Hits;
  while (NextMark(Views.TapeView)) Hits.push_back(MarkPtr);
  std::vector<int32_t> Long;
  for (int32_t I = 1; I < int32_t(Listed().size()); ++I)
    if (Listed()[I].size() > 50) Long.push_back(I);
  EXPECT_EQ(Hits, Long);
  ASSERT_EQ(Hits.size(), 4u);  // gap, short word, mark, the gap after the mark
  EXPECT_EQ(MarkPtr, 0);       // past the last one the search starts again
  ASSERT_TRUE(NextMark(Views.TapeView));
  EXPECT_EQ(MarkPtr, Hits[0]);
  EXPECT_EQ(TopIndex, Hits[0] - 2);
}

TEST_F(TapeViewTest, LineNumbersRelistKeepingTopAndSelection) {
  Bytes B;
  for (int I = 0; I < 20; ++I) Append(B, BcdRecord("LINE" + std::to_string(I % 10)));
  View(B, "LIST.BCD");
  SetDispMode(Views.TapeView, Machine, true);
  SetTopIndex(Views.TapeView, 7);
  SetSelIndex(Views.TapeView, 9);
  SetLineNums(Views.TapeView, Machine, true);
  // The number is the index plus one in six digits, so index 9 shows 000010. I % 10 makes its text
  // LINE9.
  EXPECT_EQ(Listed()[9], "000010 LINE9");
  EXPECT_EQ(TopIndex, 7);
  EXPECT_EQ(SelIndex, 9);
  SetLineNums(Views.TapeView, Machine, false);
  EXPECT_EQ(Listed()[9], "LINE9");
  EXPECT_EQ(SelIndex, 9);
}

TEST_F(TapeViewTest, SaveWritesEveryLineEvenBeyondTheDisplayList) {
  Bytes B;
  // Only the first word gets the record mark, so the whole image is a single record.
  for (int W = 0; W < 211005; ++W) Append(B, BinWord(W, W == 0));
  View(B, "BIG.BIN");
  SetDispMode(Views.TapeView, Machine, false);
  // The display list stops at 211000 lines, five fewer than the tape has words. Saving must
  // therefore not depend on the shown lines.
  EXPECT_EQ(Listing.ShownCount(), 211000u);
  SaveListing(Views.TapeView, Machine);
  const Lines Saved = ReadLines(paths::OutputPath + "/BIG.BIN.DMP");
  ASSERT_EQ(Saved.size(), 211005u);
  // The last word is number 211004, at byte 211004 * 6 = 1266024.
  EXPECT_EQ(Saved.back().substr(0, 16), "01266024 211004 ");
  SaveToFile(Views.TapeView, Machine.Folders, "SCRIPT.DMP");
  EXPECT_EQ(ReadLines(paths::OutputPath + "/SCRIPT.DMP").size(), 211005u);
}

TEST_F(TapeViewTest, NothingIsSavedWithoutALineOrADrive) {
  // With no drive selected there is no file name to build an output name from; the call just has
  // to return.
  SaveListing(Views.TapeView, Machine);  // no drive
  View(Bytes{}, "EMPTY.BIN");
  SetDispMode(Views.TapeView, Machine, true);
  SaveToFile(Views.TapeView, Machine.Folders, "NONE.DMP");
  SaveListing(Views.TapeView, Machine);
  EXPECT_FALSE(FileExists(paths::OutputPath + "/NONE.DMP"));
  EXPECT_FALSE(FileExists(paths::OutputPath + "/EMPTY.BIN.DMP"));
}

TEST_F(TapeViewTest, AnotherDriveIsNotShownWithTheFirstDrivesListing) {
  View(BcdRecord("FIRST"), "ONE.BCD");
  SetDispMode(Views.TapeView, Machine, true);
  ASSERT_FALSE(Listed().empty());
  View(BcdRecord("SECOND"), "TWO.BCD", A2);
  EXPECT_TRUE(Listed().empty());
  SelectDriveByAdr(Views.TapeView, Machine, Views.Forms, A2);  // the same drive again keeps its listing
  SetDispMode(Views.TapeView, Machine, true);
  // Neither the drive nor its mode changes here, so the listing is kept, unlike after a change of
  // mode.
  SelectDriveByAdr(Views.TapeView, Machine, Views.Forms, A2);
  EXPECT_EQ(Listed(), Lines{"SECOND"});
}

TEST_F(TapeViewTest, ADeletedDriveIsForgotten) {
  const struct {
    const char* Name;
    // An address deletes that drive alone; 0 deletes all of them.
    int32_t Deleted;
  } Cases[] = {{"by its address", A1}, {"with every drive", 0}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The case before has deleted A1, so it is defined again before View can mount on it.
    if (!DeviceExists(A1)) DefineDevice(A1, DT729);
    View(BcdRecord("DATA"), "D.BCD");
    SetDispMode(Views.TapeView, Machine, true);
    tapedrvs::DeleteDrive(Machine, C.Deleted);
    // The viewer holds a pointer to the device, so it has to be told of the removal to clear
    // TapDev and TapAdr.
    DriveRemoved(Views.TapeView, Machine, C.Deleted);
    EXPECT_EQ(TapDev, nullptr);
    EXPECT_EQ(TapAdr, 0);
    EXPECT_EQ(Caption(Views.TapeView, Machine), "RID 7094 Azedazud - Tape Viewer");
    LoadDisplay(Views.TapeView, Machine);  // redisplay: an empty, hidden list
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(tapeview::Listed);
  }
}

TEST_F(TapeViewTest, EveryChangeIsToldToTheWindow) {
  View(BcdRecord("DATA"), "D.BCD");
  // Taken after View, so that notices sent while mounting and selecting are not counted.
  const int Before = Hooks.Changes;
  SetDispMode(Views.TapeView, Machine, false);
  // The top is already at index 0, yet the call still sends its notice.
  SetLineNumb(Views.TapeView, Machine, 1);
  FindText(Views.TapeView, "0");
  EXPECT_EQ(Hooks.Changes, Before + 3);
}

}  // namespace
}  // namespace orvix::test
