/*
 * Turns an anchor and a caret, which may stand in either order, into column spans and copied text.
 * Text takes each record's part from SpanOf, so copying follows the same spans a view can draw.
 */
#include "views/RecordSelection.h"

#include <algorithm>
#include <limits>

namespace orvix::cmps {

void TRecordSelection::SelectAll(int Count) {
  if (Count <= 0) return Clear();
  Anchor = {1, 1};
  // The huge column stands for the last record's end; SpanOf cuts it to Length + 1.
  Caret = {Count, std::numeric_limits<int>::max()};
}

TColumnSpan TRecordSelection::SpanOf(int Record, int Length) const {
  if (Empty() || Record < First().Record || Record > Last().Record) return {};
  // With five-character records, a selection from record 1 column 3 to record 2 column 2 gives
  // spans 3 to 6 and 1 to 2.
  const int End = Length + 1;
  const int From = Record == First().Record ? std::min(First().Column, End) : 1;
  const int To = Record == Last().Record ? std::min(Last().Column, End) : End;
  return {From, To};
}

std::string TRecordSelection::Text(const std::vector<std::string>& Records) const {
  std::string T;
  if (Empty()) return T;
  const int Count = static_cast<int>(Records.size());
  for (int R = std::max(First().Record, 1); R <= std::min(Last().Record, Count); ++R) {
    const std::string& Rec = Records[size_t(R - 1)];
    const TColumnSpan S = SpanOf(R, static_cast<int>(Rec.size()));
    if (R > First().Record) T += '\n';
    if (!S.Empty()) T += Rec.substr(size_t(S.From - 1), size_t(S.To - S.From));
  }
  return T;
}

int RecordAtY(const std::vector<TShownRecord>& Shown, int Y, int LineHeight) {
  if (Shown.empty()) return 0;
  const TShownRecord* Top = &Shown.front();
  const TShownRecord* Bottom = &Shown.front();
  for (const TShownRecord& S : Shown) {
    if (Y >= S.Y && Y < S.Y + LineHeight) return S.Record;
    if (S.Y < Top->Y) Top = &S;
    if (S.Y > Bottom->Y) Bottom = &S;
  }
  return Y < Top->Y ? Top->Record : Bottom->Record;
}

}  // namespace orvix::cmps
