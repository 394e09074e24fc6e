/*
 * Works out where lamps, digit bands and records go and what they show, leaving the painting to
 * its callers. For a register, SetupLEDs comes first: it fills the positions that TakeValue lights
 * and DigitBands groups, and sets the digit count ValueText uses. For a record view, SetCharCell
 * supplies the line height ShownRecords needs, while MoveTo and SetURMode set the start and the
 * line width.
 */
#include "views/CmpsModel.h"

#include <algorithm>
#include <sstream>

namespace orvix::cmps {

namespace {

std::vector<std::string> LegendTokens(const std::string& Legend) {
  std::vector<std::string> Tokens;
  std::istringstream In(Legend);
  for (std::string T; In >> T;) Tokens.push_back(T);
  return Tokens;
}

}  // namespace

bool TDispRegState::SetupLEDs(int LegendHeight, int ValueWidth, int ValueHeight) {
  const std::vector<std::string> Tokens = LegendTokens(FLegend);
  if (Tokens.empty()) return false;
  BITHGT = LegendHeight;
  VALWID = ValueWidth;
  VALHGT = ValueHeight;
  // Tokens are taken from the end: the last one is position 1. A legend of
  // more than MaxBits tokens keeps its rightmost MaxBits.
  NUMBITS = uint8_t(std::min<size_t>(Tokens.size(), MaxBits));
  ACTBITS = 0;
  for (int P = 1; P <= NUMBITS; ++P) {
    const std::string& Token = Tokens[Tokens.size() - P];
    TBitData& B = BITS[P];
    B.TEXT = Token.substr(0, 2);
    B.INVS = Token == "-" || Token == ".";
    if (Token != "-") ++ACTBITS;
  }
  // Rounds up so leftover positions still get a digit: 16 tokens at RADIX 3 give (16 + 2) / 3 = 6.
  VALDIGS = uint8_t((NUMBITS + RADIX - 1) / RADIX);
  VALPOSN = ACTBITS * FBitWidth + 8;
  int X = VALPOSN - 4;
  for (int P = 1; P <= NUMBITS; ++P) {
    TBitData& B = BITS[P];
    // Only "-" takes no width; a "." moves X on and leaves a gap. With 16 plain tokens of width
    // 10, X starts at 164, so position 1 lands at 154 and position 16 at 4.
    if (B.TEXT != "-") X -= FBitWidth;
    B.XPOS = X;
    B.XTXT = X + (B.TEXT.size() == 1 ? 4 : 2);
    B.COLR = LampOffColor;
  }
  return true;
}

int TDispRegState::PlaceRows() {
  BITSTOP = FShowLgd ? BITHGT + 4 : 4;
  LEDSTOP = BITSTOP + (FBitHeight - FLedHeight) / 2;
  return BITSTOP + FBitHeight + 4;
}

// Groups visible positions by RADIX from the right and bands every second group, starting with the
// rightmost: 16 lamps at RADIX 3 band positions 1-3, 7-9 and 13-15, and the leftover 16 gets none.
std::vector<TBand> TDispRegState::DigitBands() const {
  std::vector<TBand> Bands;
  const int Margin = (FBitWidth - FLedWidth) / 2;
  int InGroup = 0, Group = 0, Right = 0;
  auto Close = [&](int LeftPos) {
    if (Group % 2 == 0) Bands.push_back({BITS[LeftPos].XPOS - Margin, Right});
    ++Group;
    InGroup = 0;
  };
  int Last = 0;
  for (int P = 1; P <= NUMBITS; ++P) {
    if (BITS[P].INVS) continue;
    if (InGroup == 0) Right = BITS[P].XPOS + FLedWidth + Margin;
    Last = P;
    if (++InGroup == RADIX) Close(P);
  }
  if (InGroup > 0) Close(Last);
  return Bands;
}

bool TDispRegState::TakeValue(TWord NV, TPositionSet& Changed) {
  Changed = 0;
  if (NV == FValue && !FORCE) return false;
  FValue = NV;
  uint64_t Mask = 1;
  for (int P = 1; P <= NUMBITS; ++P) {
    TBitData& B = BITS[P];
    if (B.INVS) continue;
    const bool Bit = (uint64_t(FValue) & Mask) != 0;
    if (Bit != B.VALU || FORCE) {
      B.COLR = Bit ? LampOnColor : LampOffColor;
      Changed |= TPositionSet(1) << P;
    }
    B.VALU = Bit;
    // Reached for visible positions only, so hidden ones use up no value bit: with position 2
    // hidden, value 2 lights position 3.
    Mask <<= 1;
  }
  FORCE = false;
  return true;
}

std::string TDispRegState::ValueText() const {
  const int Shift = FHexMode ? 4 : 3;
  const uint64_t Mask = (uint64_t(1) << Shift) - 1;
  std::string Text(VALDIGS, '0');
  uint64_t V = uint64_t(FValue);
  for (int I = VALDIGS - 1; I >= 0; --I, V >>= Shift) Text[I] = DigitChars[V & Mask];
  return Text;
}

int TDispRegState::ValueBits() const {
  int N = 0;
  for (int P = 1; P <= NUMBITS; ++P) N += BITS[P].INVS ? 0 : 1;
  return N;
}

bool TDispRegState::SetCellSize(int& Cell, int Lamp, int V) {
  if (V < 4 || V > 200) return false;
  // A size in range is accepted even when the lamp overrules it: 5 with a lamp of 8 stores 8 and
  // returns true.
  Cell = std::max(V, Lamp);
  return true;
}

bool TDispRegState::SetLampSize(int& Lamp, int Cell, int V) {
  if (V < 4 || V > 200) return false;
  Lamp = std::min(V, Cell);
  return true;
}

void TRecordViewState::SetURMode(TURMode V) {
  FURMode = V;
  RecSize = V == URMPRN ? 100 : 80;
}

void TRecordViewState::SetCharCell(int WMWidth, int WMHeight, int DrawHeight) {
  CharWid = WMWidth / 2;
  // At least 1, because the page size below divides by it.
  CharHgt = std::max(WMHeight, 1);
  LinesPerPage = DrawHeight / CharHgt + 1;
}

void TRecordViewState::MoveTo(int CO, int RO, int Count) {
  LftChar = CO;
  BegRec = std::clamp(RO, 1, std::max(Count, 1));
}

int TRecordViewState::ScrollMin(int Count) const {
  return FURMode == URMRDR ? -std::max(Count, 1) : 1;
}

int TRecordViewState::ScrollMax(int Count) const {
  return FURMode == URMRDR ? 1 : std::max(Count, 1);
}

std::vector<TShownRecord> TRecordViewState::ShownRecords(int Count, int Height) const {
  std::vector<TShownRecord> Shown;
  if (Count <= 0 || CharHgt <= 0) return Shown;
  int R = std::clamp(BegRec, 1, Count);
  if (FURMode == URMRDR) {
    // A line cut by the top edge is still listed: 50 pixels at 12 a line give Y 38, 26, 14, 2 and
    // -10.
    for (int Y = Height - CharHgt; R <= Count && Y > -CharHgt; Y -= CharHgt)
      Shown.push_back({R++, Y});
  } else {
    for (int Y = 0; R <= Count && Y < Height; Y += CharHgt) Shown.push_back({R++, Y});
  }
  return Shown;
}

std::string TRecordViewState::ShownText(const std::string& Rec) const {
  const size_t Len = std::min<size_t>(Rec.size(), MaxRecLen);
  const size_t From = size_t(std::max(LftChar, 1) - 1);
  // Len - From is unsigned, so a start column past the text must leave here before it wraps.
  if (From >= Len) return {};
  return Rec.substr(From, std::min<size_t>(size_t(RecSize), Len - From));
}

}  // namespace orvix::cmps
