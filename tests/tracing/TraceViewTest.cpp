// The trace window's display model: filter list, paging, filters, skip and
// stop boxes, colours and the Save, Clear, Load and timer actions.
#include <climits>
#include <fstream>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "support/MachineFixture.h"
#include "views/TraceView.h"

namespace orvix::test {
namespace {

using namespace orvix::trace;

// Hooks that rebuild the display when the log asks for it, as the window does.
class TDisplayHooks : public TTestHooks {
 public:
  // Counts the rebuilds the log asks for. A test sets it to zero just before the step it measures,
  // because earlier steps may have asked for some too.
  int Displays = 0;
  void TraceDisplay() override {
    ++Displays;
    PBDisplayClick(Views.Trace, Machine.Log);
  }
};

class TraceViewTest : public MachineTest {
 protected:
  // The hooks go in after the base set-up, so these are the ones in force during the test whatever
  // the base installed.
  void SetUp() override {
    MachineTest::SetUp();
    SetHooks(&Hooks);
  }

  // The texts of the page shown.
  static std::vector<std::string> Page() {
    // Each line is dereferenced unchecked, so this relies on PageCount covering just the lines for
    // which PageLine returns an entry. After the log has shrunk behind the display's back,
    // PageLine returns null instead.
    std::vector<std::string> P;
    for (int32_t L = 0; L < PageCount(Views.Trace); ++L) P.push_back(PageLine(Views.Trace, Machine.Log, L)->Text);
    return P;
  }
  // The texts of the whole filter list.
  static std::vector<std::string> Shown() {
    std::vector<std::string> S;
    // FilterList holds indices into TraceList, not texts, so it has to be rebuilt before it is
    // read here if the log was emptied.
    for (uint32_t I : FilterList) S.push_back(TraceList[I].Text);
    return S;
  }
  // What a full rebuild from scratch gives for the present filters.
  static std::vector<uint32_t> Expected() {
    // Judges each entry by TraceDispFlags and FilterKey, which are the filters as last applied,
    // not by the boxes and KeyText. Call it after PBDisplayClick, otherwise a pending change is
    // not seen. Indices come out ascending, and an empty key matches every text.
    std::vector<uint32_t> E;
    for (uint32_t I = 0; I < TraceList.size(); ++I)
      if (TraceDispFlags[TraceList[I].ID] &&
          (FilterKey.empty() || TraceList[I].Text.find(FilterKey) != std::string::npos))
        E.push_back(I);
    return E;
  }
  // The log puts a six-digit running number before the text, so the first entry of a fresh log
  // reads "000000 entry". The tests use that number to tell which entry a line shows.
  static void Entries(int N, TTraceID TI = TIINS, const std::string& Text = "entry") {
    for (int I = 0; I < N; ++I) Trace(Machine, TI, Text);
  }

  TDisplayHooks Hooks;
};

TEST_F(TraceViewTest, AThousandEntriesPageFifteenLinesAtATime) {
  Entries(1000);
  FormResize(Views.Trace, 15 * TraceLineHeight + 5);  // a part line does not count
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(DispPageSize, 15);
  // Positions count from 1, and the last one still fills the page: 1000 - 15 + 1 = 986.
  EXPECT_EQ(SBMax, 986);
  EXPECT_EQ(SBPosition, 1);
  EXPECT_EQ(Page().front(), "000000 entry");
  EXPECT_EQ(Page().size(), 15u);

  SBPosChange(Views.Trace, 986);
  ASSERT_EQ(PageCount(Views.Trace), 15);
  EXPECT_EQ(PageLine(Views.Trace, Machine.Log, 0)->Text, "000985 entry");
  EXPECT_EQ(PageLine(Views.Trace, Machine.Log, 14)->Text, "000999 entry");
  EXPECT_EQ(PageLine(Views.Trace, Machine.Log, 15), nullptr);

  // Positions outside the range are moved to the nearer end, not refused.
  SBPosChange(Views.Trace, 5000);
  EXPECT_EQ(SBPosition, 986);
  SBPosChange(Views.Trace, -3);
  EXPECT_EQ(SBPosition, 1);
}

TEST_F(TraceViewTest, ThePagingKeysMoveThePageAndTheSelection) {
  Entries(100);
  FormResize(Views.Trace, 10 * TraceLineHeight);
  PBDisplayClick(Views.Trace, Machine.Log);
  LBTraceDispClick(Views.Trace, 4);
  const struct {
    TPageKey Key;
    std::string Top;  // the first line shown
    int32_t Sel;      // the line selected
  } Steps[] = {
      {PKPageDown, "000010 entry", 4}, {PKPageDown, "000020 entry", 4}, {PKEnd, "000090 entry", 9},
      {PKPageDown, "000090 entry", 9}, {PKPageUp, "000080 entry", 9}, {PKHome, "000000 entry", 0},
      {PKPageUp, "000000 entry", 0},
  };
  // With 100 entries and 10 lines the last position is 91, so End shows 000090 at the top and
  // another page down stays there. Page up from there goes back ten entries to 000080.
  for (const auto& S : Steps) {
    PageKey(Views.Trace, S.Key);
    EXPECT_EQ(PageLine(Views.Trace, Machine.Log, 0)->Text, S.Top) << int(S.Key);
    EXPECT_EQ(SelLine, S.Sel) << int(S.Key);
    EXPECT_TRUE(ColourLabelsEnabled);
  }

  LBTraceDispClick(Views.Trace, -1);
  PageKey(Views.Trace, PKPageDown);
  EXPECT_EQ(SelLine, -1) << "no selection, none made";
  EXPECT_FALSE(ColourLabelsEnabled);
  // The entries go only when ClearOnReset is set, so it is needed to get an empty list here.
  ClearOnReset = true;
  ClearTrace(Machine.Log);
  PBDisplayClick(Views.Trace, Machine.Log);
  PageKey(Views.Trace, PKEnd);
  EXPECT_EQ(SelLine, -1) << "an empty list has no line to select";
}

TEST_F(TraceViewTest, AListShorterThanAPageHasOnePosition) {
  FormResize(Views.Trace, 15 * TraceLineHeight);
  for (int N : {0, 1, 15}) {
    // Each pass must start from an empty log, otherwise the entries of the passes would add up to
    // 0, 1 and 16.
    ClearOnReset = true;
    ClearTrace(Machine.Log);
    Entries(N);
    PBDisplayClick(Views.Trace, Machine.Log);
    EXPECT_EQ(SBMax, 1) << N << " entries";
    EXPECT_EQ(PageCount(Views.Trace), N);
  }
  // The last pass left 15 entries, so this one makes 16, the first count that needs a second
  // position: 16 - 15 + 1 = 2.
  Entries(1);
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(SBMax, 2) << "16 entries";
}

TEST_F(TraceViewTest, ResizingKeepsTheLastPositionOnTheLastPage) {
  Entries(100);
  FormResize(Views.Trace, 10 * TraceLineHeight);
  PBDisplayClick(Views.Trace, Machine.Log);
  // 91 is the last position for 10 lines. With 20 lines the limit falls to 100 - 20 + 1 = 81, and
  // the position has to follow it, or half the page would be blank.
  SBPosChange(Views.Trace, 91);
  FormResize(Views.Trace, 20 * TraceLineHeight);
  EXPECT_EQ(SBMax, 81);
  EXPECT_EQ(SBPosition, 81);
  EXPECT_EQ(Page().back(), "000099 entry");
}

TEST_F(TraceViewTest, TheSearchStringIsACaseSensitiveSubstringTrimmed) {
  // "sel lower" differs only in case and must not match, while "TSEL" matches inside a word.
  for (const char* T : {"LDQ SEL 1", "sel lower", "TSEL", "nothing", "SEL"}) Trace(Machine, TIGEN, T);
  KeyText = "  SEL ";
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterKey, "SEL");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"000000 LDQ SEL 1", "000002 TSEL", "000004 SEL"}));
  // An empty string turns the search off, so all five entries come back.
  KeyText = "";
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterList.size(), 5u);
}

TEST_F(TraceViewTest, UntickedCategoriesAreHiddenButStayInTheLogAndTheFile) {
  Trace(Machine, TIGEN, "general");
  Trace(Machine, TIDEV, "device");
  Trace(Machine, TIINS, "instruction");
  Trace(Machine, TIDEV, "device again");
  // Hiding a category works on the filter list alone. The shown entries keep their numbers, hence
  // the gap at 000001, and saving writes the whole log, not the list.
  CBDispFilterClick(Views.Trace, Machine.Log, TIDEV, false);
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"000000 general", "000002 instruction"}));
  EXPECT_EQ(TraceList.size(), 4u);
  PBSaveClick(Machine.Log);
  EXPECT_EQ(ReadLines(paths::OutputPath + "/Orvix.TRC").size(), 4u);
}

TEST_F(TraceViewTest, DisplayFlagsFollowTheBoxesAtTheNextDisplay) {
  // The log's display flags start empty; the boxes start ticked.
  for (const auto& B : FilterBoxes) {
    EXPECT_FALSE(TraceDispFlags[B.ID]);
    EXPECT_TRUE(DispBoxes[B.ID]);
  }
  Trace(Machine, TIREG, "register");
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterList.size(), 1u);
  // The click changes the box only. PBDisplayClick carries the boxes over to the display flags, so
  // the entry stays listed until then.
  CBDispFilterClick(Views.Trace, Machine.Log, TIREG, false);
  EXPECT_EQ(FilterList.size(), 1u) << "not before Display";
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_TRUE(FilterList.empty());
}

TEST_F(TraceViewTest, EveryCategoryBoxFiltersItsOwnCategory) {
  // One entry for each category, so a list of exactly one entry proves that the ticked box lets
  // through its own category and no other.
  for (const auto& B : FilterBoxes) Trace(Machine, B.ID, B.Caption);
  Trace(Machine, TIXXX, "no category");  // no box: never shown
  for (const auto& B : FilterBoxes) {
    for (const auto& Other : FilterBoxes) CBDispFilterClick(Views.Trace, Machine.Log, Other.ID, Other.ID == B.ID);
    PBDisplayClick(Views.Trace, Machine.Log);
    ASSERT_EQ(FilterList.size(), 1u) << B.Caption;
    EXPECT_EQ(TraceList[FilterList[0]].ID, B.ID);
  }
}

TEST_F(TraceViewTest, TheFilterListTakesOnlyNewEntriesYetMatchesAFullRebuild) {
  const TTraceID Cats[] = {TIGEN, TIINS, TIDEV, TIMEM};
  // Categories repeat every 4 entries and texts every 3, so each category meets both texts within
  // 12 entries and both filters have something to drop.
  for (int I = 0; I < 200; ++I) Trace(Machine, Cats[I % 4], I % 3 ? "CLA" : "STO");
  CBDispFilterClick(Views.Trace, Machine.Log, TIINS, false);
  KeyText = "CLA";
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterList, Expected());
  // These entries come after a display, so the list may take them up without looking at the
  // earlier ones again. The result must still equal a rebuild from the first entry.
  for (int I = 0; I < 37; ++I) Trace(Machine, Cats[I % 4], I % 2 ? "CLA" : "STO");
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterList, Expected()) << "appended entries";
  // A new search string changes the verdict on entries already examined, so adding to the present
  // list would not do.
  KeyText = "STO";
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterList, Expected()) << "new search string";
  // The entries of a category ticked again belong between those already listed, in log order, not
  // at the end.
  CBDispFilterClick(Views.Trace, Machine.Log, TIINS, true);
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterList, Expected()) << "new category";
}

TEST_F(TraceViewTest, AnEmptiedLogLeavesNoOldEntryShown) {
  Entries(50, TIGEN, "old");
  PBDisplayClick(Views.Trace, Machine.Log);
  ClearOnReset = true;
  Hooks.Displays = 0;
  // Clearing asks for a display through the TraceDisplay hook, so the list is emptied before new
  // entries take over the old indices. Numbering also starts again at 000000.
  ClearTrace(Machine.Log);
  EXPECT_EQ(Hooks.Displays, 1);
  Entries(60, TIGEN, "new");
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_EQ(FilterList, Expected());
  EXPECT_EQ(FilterList.size(), 60u);
  EXPECT_EQ(Shown().front(), "000000 new");
}

TEST_F(TraceViewTest, AnEntryThatIsGoneIsNotHandedOut) {
  Entries(5);
  PBDisplayClick(Views.Trace, Machine.Log);
  // The list still holds five indices into a log that is now empty, so PageLine has to check the
  // index against the log and return null.
  TraceList.clear();  // without the display being told
  EXPECT_EQ(PageLine(Views.Trace, Machine.Log, 0), nullptr);
}

TEST_F(TraceViewTest, RecordBoxesSetAndClearTheirCategoryBit) {
  for (const auto& B : FilterBoxes) {
    CBRecdFilterClick(Machine.Log, B.ID, true);
    EXPECT_TRUE(Recorded(Machine, B.ID)) << B.Caption;
  }
  // 0x1FE has bits 1 to 8 set. Clearing the one for TIINS takes away 4, which is bit 2, and leaves
  // the others alone: 0x1FA.
  EXPECT_EQ(TraceRecdFlags, 0x1FE);
  CBRecdFilterClick(Machine.Log, TIINS, false);
  EXPECT_EQ(TraceRecdFlags, 0x1FA);
}

TEST_F(TraceViewTest, SkipAndStopBoxesTakeDigitsAndBackspaceOnly) {
  struct Case {
    int Key;
    bool Accepted;
  } Cases[] = {{'0', true}, {'9', true}, {8, true}, {'a', false}, {'-', false},
               {' ', false}, {13, false}, {22, false} /* Ctrl+V */};
  for (const auto& C : Cases) EXPECT_EQ(CountKeyAccepted(C.Key), C.Accepted) << C.Key;

  // Both box texts are passed on each call, skip first and stop second, and the counts follow the
  // text as it grows: "1" gives 1, then "12" gives 12. An empty box counts as 0.
  EBStopStopPress(Machine.Log, "1", "5000000");
  EXPECT_EQ(SkipCount, 1);
  EBStopStopPress(Machine.Log, "12", "5000000");
  EXPECT_EQ(SkipCount, 12);
  EBStopStopPress(Machine.Log, "", "");
  EXPECT_EQ(SkipCount, 0);
  EXPECT_EQ(StopCount, 0);
  // A number too large for 32 bits gives the greatest count instead of wrapping round. 2147483647
  // is the largest that fits as it stands.
  EXPECT_EQ(CountOf("99999999999999"), INT32_MAX);
  EXPECT_EQ(CountOf("2147483647"), INT32_MAX);
}

TEST_F(TraceViewTest, TheColourLabelsFollowTheSelectionOfALine) {
  Trace(Machine, TIGEN, "general");
  Trace(Machine, TIDEV, "device");
  FormResize(Views.Trace, 10 * TraceLineHeight);
  PBDisplayClick(Views.Trace, Machine.Log);
  // TI is meaningful only when SelectedCategory returns true, so the result is checked before TI
  // is used.
  TTraceID TI = TIXXX;
  EXPECT_FALSE(SelectedCategory(Views.Trace, Machine.Log, TI));
  LBTraceDispClick(Views.Trace, 1);
  EXPECT_TRUE(ColourLabelsEnabled);
  ASSERT_TRUE(SelectedCategory(Views.Trace, Machine.Log, TI));
  EXPECT_EQ(TI, TIDEV);
  // The second argument picks the colour: true sets the font, false the brush.
  SetTraceColour(TI, true, 0x0000FF);
  SetTraceColour(TI, false, 0x00FFFF);
  EXPECT_EQ(TraceColors[TIDEV].CLFont, 0x0000FFu);
  EXPECT_EQ(TraceColors[TIDEV].CLBrush, 0x00FFFFu);
  EXPECT_EQ(TraceColour(TIDEV, true), 0x0000FFu);
  LBTraceDispClick(Views.Trace, 7);  // no such line
  EXPECT_FALSE(ColourLabelsEnabled);
  EXPECT_FALSE(SelectedCategory(Views.Trace, Machine.Log, TI));
}

TEST_F(TraceViewTest, ClearAsksToSaveThenKeepsTheEntriesUnlessClearOnReset) {
  Entries(3);
  // Yes has the log written to the file before the clearing. Log.Modified is false afterwards,
  // which is why the second Clear asks nothing.
  TestHost.Answer = TMsgResult::Yes;
  PBClearClick(Machine.Log);
  EXPECT_EQ(TestHost.Messages, std::vector<std::string>{"Save current trace data?"});
  EXPECT_EQ(ReadLines(paths::OutputPath + "/Orvix.TRC").size(), 3u);
  EXPECT_EQ(TraceList.size(), 3u);
  EXPECT_EQ(FilterList.size(), 3u) << "the display is rebuilt";
  EXPECT_FALSE(Log.Modified);

  PBClearClick(Machine.Log);  // nothing unsaved: no question
  EXPECT_EQ(TestHost.Messages.size(), 1u);
  ClearOnReset = true;
  PBClearClick(Machine.Log);
  EXPECT_TRUE(TraceList.empty());
  EXPECT_TRUE(FilterList.empty());
}

TEST_F(TraceViewTest, LoadOffersTraceFilesAndAppendsTheFile) {
  {
    // Binary mode keeps the CR LF ends exactly as written, and the inner block closes the stream
    // so the text is on disk before it is loaded. The first letter of a line gives the category, D
    // for TIDEV, and is not part of the entry's text.
    std::ofstream F(Temp.File("old.TRC"), std::ios::binary);
    F << "G000000 loaded\r\nD000001 device\r\n";
  }
  Entries(2);
  // There is one choice only, so the second Load finds none left and counts as cancelled.
  TestHost.DialogChoices = {Temp.File("old.TRC")};
  EXPECT_TRUE(PBLoadClick(Machine.Log));
  ASSERT_EQ(TestHost.Dialogs.size(), 1u);
  EXPECT_EQ(TestHost.Dialogs[0].FilterIndex, 6) << "Orvix Trace files";
  EXPECT_FALSE(TestHost.Dialogs[0].Save);
  EXPECT_EQ(TestHost.Messages, std::vector<std::string>{"Save current trace data?"});
  ASSERT_EQ(TraceList.size(), 4u);
  EXPECT_EQ(TraceList[3].Text, "000001 device");
  EXPECT_EQ(TraceList[3].ID, TIDEV);

  EXPECT_FALSE(PBLoadClick(Machine.Log)) << "cancelled";
  EXPECT_EQ(TraceList.size(), 4u);
}

TEST_F(TraceViewTest, ALoadThatFailsLeavesTheLogAsItWas) {
  Entries(2);
  // The file cannot be opened, so the error has to arrive before the log is touched: both entries
  // survive.
  TestHost.DialogChoices = {Temp.File("missing.TRC")};
  EXPECT_THROW(PBLoadClick(Machine.Log), EFileError);
  EXPECT_EQ(TraceList.size(), 2u);
}

TEST_F(TraceViewTest, TheTimerActsOnlyWhenEntriesWereAdded) {
  FormResize(Views.Trace, 4 * TraceLineHeight);
  PBDisplayClick(Views.Trace, Machine.Log);
  EXPECT_FALSE(TMUpdateTimer(Views.Trace, Machine.Log));
  Entries(10);
  const int Pumps = TestHost.Pumps;
  SBPosChange(Views.Trace, 3);
  ASSERT_TRUE(TMUpdateTimer(Views.Trace, Machine.Log));
  EXPECT_FALSE(EntriesAdded);
  EXPECT_EQ(FilterList.size(), 10u);
  EXPECT_EQ(SBPosition, SBMax) << "Auto Display shows the last page, with the newest entries";
  EXPECT_EQ(PageLine(Views.Trace, Machine.Log, 3)->Text, "000009 entry");
  EXPECT_EQ(SelLine, 3) << "the last line shown is selected";
  EXPECT_GT(TestHost.Pumps, Pumps);
  EXPECT_FALSE(TMUpdateTimer(Views.Trace, Machine.Log));

  // Without Auto Display the timer still reports that it acted, but the list stays at 10 entries
  // while the log holds 15, and the operator's position is kept.
  AutoDisplay = false;
  Entries(5);
  SBPosChange(Views.Trace, 2);
  ASSERT_TRUE(TMUpdateTimer(Views.Trace, Machine.Log));
  EXPECT_EQ(FilterList.size(), 10u) << "no rebuild without Auto Display";
  EXPECT_EQ(SBPosition, 2);
}

}  // namespace
}  // namespace orvix::test
