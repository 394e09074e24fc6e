/*
 * Turns a stretch of core storage into lines of text and moves that stretch about. Buttons, page
 * keys and address box all end in SetBaseAddr, which settles the base address and rewrites the
 * box's text in the present mode. ViewLines then reads storage from there and records EndAddr, by
 * which CoreUpdate tells whether a store concerns the lines drawn.
 */
#include "views/CoreView.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "base/StrUtils.h"
#include "processor/FCoreView.h"

namespace orvix::coreview {

namespace {

constexpr int32_t BaseMask = 0x7FF8;  // a multiple of 8 below 32768

int32_t ScreenWords(const TCoreView& V) { return WordsPerLine * V.LineCnt; }

// What Page Up and Page Down move by: the screen's words, down to a multiple
// of 8 (the base address always is one), so that a page down and a page up
// come back to the same place whatever the window's height.
int32_t PageWords(const TCoreView& V) { return std::max(ScreenWords(V) & BaseMask, 8); }

int32_t HexValue(const std::string& S) {
  int32_t V = 0;
  for (char C : S) {
    const char U = static_cast<char>(C >= 'a' && C <= 'f' ? C - 32 : C);
    const int D = U >= '0' && U <= '9' ? U - '0' : U >= 'A' && U <= 'F' ? U - 'A' + 10 : -1;
    // Reading stops at the first character that is no hex digit, so "1F8G" gives 1F8. The limit on
    // V keeps the next multiplication within 31 bits.
    if (D < 0 || V > 0x7FFFFFF) break;
    V = V * 16 + D;
  }
  return V;
}

}  // namespace

std::string AddrBoxText(const TCoreView& V, int32_t A) { return codes::Num2Str(A, V.HexMode ? 4 : 5, V.HexMode); }

int AddrBoxMaxLength(const TCoreView& V) { return V.HexMode ? 4 : 5; }

std::string Word2Str(TWord W, bool Hex) {
  // Cutting to 36 bits keeps the text at 9 or 12 digits, which the fixed positions below rely on.
  W &= WD36Mask;
  if (Hex) {
    const std::string S = codes::Num2Str(W, 9, true);
    return S.substr(0, 1) + ' ' + S.substr(1, 4) + ' ' + S.substr(5, 4);
  }
  const std::string S = codes::IntToOct(W, 12);
  return S.substr(0, 3) + ' ' + S.substr(3, 3) + ' ' + S.substr(6, 3) + ' ' + S.substr(9, 3);
}

void SetBaseAddr(TCoreView& V, const core::TCoreStorage& S, int32_t BA) {
  V.BaseAddr = BA & BaseMask;
  // Leaves 8 words, two lines, past the end: with 32768 words and 40 lines, base 32760 becomes
  // 32768 - 160 + 8 = 32616.
  if (V.BaseAddr + ScreenWords(V) > S.CoreSize) V.BaseAddr = S.CoreSize - ScreenWords(V) + 8;
  V.BaseAddr = std::max(V.BaseAddr, 0);  // a view taller than all of storage
  V.AddrText = AddrBoxText(V, V.BaseAddr);
}

void PBBegClick(TCoreView& V, const core::TCoreStorage& S) { SetBaseAddr(V, S, 0); }

void PBEndClick(TCoreView& V, const core::TCoreStorage& S) { SetBaseAddr(V, S, S.CoreSize - ScreenWords(V)); }

void BIHexModeClick(TCoreView& V, const core::TCoreStorage& S) {
  V.HexMode = !V.HexMode;
  // The address is the same; the call rewrites the address box in the new format.
  SetBaseAddr(V, S, V.BaseAddr);
}

void PageUp(TCoreView& V, const core::TCoreStorage& S) { SetBaseAddr(V, S, V.BaseAddr - PageWords(V)); }

void PageDown(TCoreView& V, const core::TCoreStorage& S) { SetBaseAddr(V, S, V.BaseAddr + PageWords(V)); }

char AddrBoxKey(const TCoreView& V, char C) {
  // Character 8 is backspace, let through so that typing can be corrected.
  if ((C >= '0' && C <= '9') || C == 8) return C;
  if (V.HexMode && C >= 'a' && C <= 'f') return static_cast<char>(C - 32);
  if (V.HexMode && C >= 'A' && C <= 'F') return C;
  return 0;
}

void AddrBoxEnter(TCoreView& V, const core::TCoreStorage& S, const std::string& Text) {
  const std::string T = Trim(Text);
  // The mask keeps the octal value from turning negative in the cast.
  SetBaseAddr(V, S, V.HexMode ? HexValue(T) : static_cast<int32_t>(codes::OctStrToInt(T) & 0x7FFFFFFF));
}

std::vector<TViewLine> ViewLines(TCoreView& V, const core::TCoreStorage& S) {
  std::vector<TViewLine> Lines(static_cast<size_t>(std::max(V.LineCnt, 0)));
  int32_t A = V.BaseAddr & 0x7FFF;
  for (auto& L : Lines) {
    // Set before the storage check, so blank lines count too.
    V.EndAddr = A;
    if (A < S.CoreSize) {
      L.Blank = false;
      L.Addr = codes::Num2Str(A, 5, V.HexMode);
      for (int32_t K = 0; K < WordsPerLine && A + K < S.CoreSize; ++K)
        L.Words[static_cast<size_t>(K)] = Word2Str(S.Core[A + K], V.HexMode);
    }
    A += WordsPerLine;
  }
  return Lines;
}

}  // namespace orvix::coreview
