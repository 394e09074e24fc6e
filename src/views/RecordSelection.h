// Text chosen with the mouse in a record view (a printed page, a deck of
// cards): from the place where the button went down (the anchor) to where
// it is now (the caret), across records. The view maps the mouse to places
// and draws the spans; the text copied comes from the records themselves.
#pragma once
#include <algorithm>
#include <compare>
#include <string>
#include <vector>

#include "views/CmpsModel.h"

namespace orvix::cmps {

// A place between characters: before column Column (from 1) of record Record
// (from 1; 0 for none). A column past the record's end stands for its end.
struct TTextPlace {
  int Record = 0;
  int Column = 1;
  auto operator<=>(const TTextPlace&) const = default;
};

// The selected columns of one record: From up to To (not included), from 1.
struct TColumnSpan {
  int From = 1;
  int To = 1;
  bool Empty() const { return To <= From; }
};

class TRecordSelection {
 public:
  void Start(TTextPlace P) { Anchor = Caret = P; }
  void Extend(TTextPlace P) { Caret = P; }
  // Every record of a list of Count.
  void SelectAll(int Count);
  void Clear() { Anchor = Caret = {}; }
  bool Empty() const { return Anchor == Caret; }
  // Whether it holds records beyond the Count of the list (the list shrank).
  bool Beyond(int Count) const { return Last().Record > Count; }
  // The columns selected of record Record, Length characters long.
  TColumnSpan SpanOf(int Record, int Length) const;
  // The selected text of Records: each record's part, joined by new lines.
  std::string Text(const std::vector<std::string>& Records) const;

 private:
  TTextPlace First() const { return std::min(Anchor, Caret); }
  TTextPlace Last() const { return std::max(Anchor, Caret); }

  TTextPlace Anchor, Caret;
};

// The record drawn at height Y, each line LineHeight high, of the records
// Shown: outside them, the nearest drawn above or below; 0 when none is drawn.
int RecordAtY(const std::vector<TShownRecord>& Shown, int Y, int LineHeight);

}  // namespace orvix::cmps
