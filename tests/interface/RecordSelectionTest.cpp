// Text chosen across the records of a record view: the spans each record
// shows selected, the text copied, and the record under the mouse.
#include <gtest/gtest.h>

#include "views/RecordSelection.h"

namespace orvix::cmps {
namespace {

// Records and columns both count from 1. The empty third record checks that it still yields its
// line break when copied.
const std::vector<std::string> Page{"FIRST LINE", "SECOND", "", "FOURTH LINE OF THE PAGE"};

// The later place is not included: columns 1 to 6 of the first record give the five letters FIRST.
TEST(RecordSelectionTest, TheTextRunsFromTheFirstPlaceToTheLastEitherWay) {
  const struct {
    TTextPlace Anchor, Caret;
    std::string Text;
  } Cases[] = {
      {{1, 1}, {1, 6}, "FIRST"},
      {{1, 7}, {2, 4}, "LINE\nSEC"},
      {{2, 4}, {1, 7}, "LINE\nSEC"},  // dragged upwards
      {{1, 7}, {4, 7}, "LINE\nSECOND\n\nFOURTH"},
      {{2, 1}, {3, 1}, "SECOND\n"},
      {{2, 3}, {2, 99}, "COND"},  // past the end: to the end
      {{4, 8}, {4, 8}, ""},
      {{4, 1}, {9, 1}, "FOURTH LINE OF THE PAGE"},  // records gone since are left out
  };
  for (const auto& C : Cases) {
    TRecordSelection S;
    S.Start(C.Anchor);
    S.Extend(C.Caret);
    EXPECT_EQ(S.Text(Page), C.Text) << C.Anchor.Record << "," << C.Anchor.Column;
    EXPECT_EQ(S.Empty(), C.Text.empty());
  }
}

TEST(RecordSelectionTest, EachRecordShowsItsSelectedColumns) {
  TRecordSelection S;
  // Dragged upwards, the selection runs from record 2, column 5, to record 4, column 3. Record 2
  // has six columns and shows 5 to 7, where 7 is one past its end. Record 4 shows 1 to 3, its
  // first two columns.
  S.Start({4, 3});
  S.Extend({2, 5});
  const struct {
    int Record, Length;
    int From, To;
  } Cases[] = {{1, 10, 1, 1}, {2, 6, 5, 7}, {3, 0, 1, 1}, {4, 23, 1, 3}, {5, 8, 1, 1}};
  for (const auto& C : Cases) {
    const TColumnSpan Span = S.SpanOf(C.Record, C.Length);
    EXPECT_EQ(Span.From, C.From) << C.Record;
    EXPECT_EQ(Span.To, C.To) << C.Record;
  }
  EXPECT_TRUE(S.SpanOf(1, 10).Empty());
  EXPECT_FALSE(S.SpanOf(2, 6).Empty());
}

TEST(RecordSelectionTest, SelectAllTakesEveryRecordWholeAndClearTakesNone) {
  TRecordSelection S;
  S.SelectAll(int(Page.size()));
  EXPECT_EQ(S.Text(Page), "FIRST LINE\nSECOND\n\nFOURTH LINE OF THE PAGE");
  // Beyond tells whether the selection reaches past the given number of records: four selected fit
  // in 4 but not in 3.
  EXPECT_FALSE(S.Beyond(4));
  EXPECT_TRUE(S.Beyond(3));
  S.Clear();
  EXPECT_TRUE(S.Empty());
  EXPECT_EQ(S.Text(Page), "");
  EXPECT_TRUE(S.SpanOf(1, 10).Empty());
  S.SelectAll(0);
  EXPECT_TRUE(S.Empty());
}

// Each entry pairs a record with the top of its 12-pixel row, so on the page Y 11 is still record
// 5 and 12 is record 6. In the hopper 80 falls in 76 to 87, record 4. Outside the rows the nearest
// one counts, whichever way they are listed.
TEST(RecordSelectionTest, TheRecordUnderTheMouseOrTheNearestDrawn) {
  const std::vector<TShownRecord> TopDown{{5, 0}, {6, 12}, {7, 24}};  // a page
  const std::vector<TShownRecord> BottomUp{{3, 88}, {4, 76}, {5, 64}};  // a hopper
  const struct {
    const std::vector<TShownRecord>* Shown;
    int Y, Record;
  } Cases[] = {
      {&TopDown, 0, 5},   {&TopDown, 11, 5},  {&TopDown, 12, 6},  {&TopDown, 35, 7},
      {&TopDown, 200, 7}, {&TopDown, -4, 5},  {&BottomUp, 90, 3}, {&BottomUp, 80, 4}, {&BottomUp, 70, 5},
      {&BottomUp, 10, 5}, {&BottomUp, 150, 3},
  };
  for (const auto& C : Cases) EXPECT_EQ(RecordAtY(*C.Shown, C.Y, 12), C.Record) << C.Y;
  // With nothing drawn the answer is 0, which is no record's number.
  EXPECT_EQ(RecordAtY({}, 10, 12), 0);
}

}  // namespace
}  // namespace orvix::cmps
