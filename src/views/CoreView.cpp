#include "views/CoreView.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "base/StrUtils.h"
#include "processor/FCoreView.h"

namespace orvix::coreview {

namespace {

constexpr int32_t BaseMask = 0x7FF8;  // a multiple of 8 below 32768

int32_t ScreenWords() { return WordsPerLine * LineCnt; }

// What Page Up and Page Down move by: the screen's words, down to a multiple
// of 8 (the base address always is one), so that a page down and a page up
// come back to the same place whatever the window's height.
int32_t PageWords() { return std::max(ScreenWords() & BaseMask, 8); }

int32_t HexValue(const std::string& S) {
  int32_t V = 0;
  for (char C : S) {
    const char U = static_cast<char>(C >= 'a' && C <= 'f' ? C - 32 : C);
    const int D = U >= '0' && U <= '9' ? U - '0' : U >= 'A' && U <= 'F' ? U - 'A' + 10 : -1;
    if (D < 0 || V > 0x7FFFFFF) break;
    V = V * 16 + D;
  }
  return V;
}

}  // namespace

void ResetCoreView() {
  HexMode = false;
  BaseAddr = 0;
  EndAddr = 0;
  LineCnt = 1;
  CoreFlag = true;
  AddrText = AddrBoxText(0);
}

std::string AddrBoxText(int32_t A) { return codes::Num2Str(A, HexMode ? 4 : 5, HexMode); }

int AddrBoxMaxLength() { return HexMode ? 4 : 5; }

std::string Word2Str(TWord W, bool Hex) {
  W &= WD36Mask;
  if (Hex) {
    const std::string S = codes::Num2Str(W, 9, true);
    return S.substr(0, 1) + ' ' + S.substr(1, 4) + ' ' + S.substr(5, 4);
  }
  const std::string S = codes::IntToOct(W, 12);
  return S.substr(0, 3) + ' ' + S.substr(3, 3) + ' ' + S.substr(6, 3) + ' ' + S.substr(9, 3);
}

void SetBaseAddr(const core::TCoreStorage& S, int32_t BA) {
  BaseAddr = BA & BaseMask;
  if (BaseAddr + ScreenWords() > S.CoreSize) BaseAddr = S.CoreSize - ScreenWords() + 8;
  BaseAddr = std::max(BaseAddr, 0);  // a view taller than all of storage
  AddrText = AddrBoxText(BaseAddr);
}

void PBBegClick(const core::TCoreStorage& S) { SetBaseAddr(S, 0); }

void PBEndClick(const core::TCoreStorage& S) { SetBaseAddr(S, S.CoreSize - ScreenWords()); }

void BIHexModeClick(const core::TCoreStorage& S) {
  HexMode = !HexMode;
  SetBaseAddr(S, BaseAddr);
}

void PageUp(const core::TCoreStorage& S) { SetBaseAddr(S, BaseAddr - PageWords()); }

void PageDown(const core::TCoreStorage& S) { SetBaseAddr(S, BaseAddr + PageWords()); }

char AddrBoxKey(char C) {
  if ((C >= '0' && C <= '9') || C == 8) return C;
  if (HexMode && C >= 'a' && C <= 'f') return static_cast<char>(C - 32);
  if (HexMode && C >= 'A' && C <= 'F') return C;
  return 0;
}

void AddrBoxEnter(const core::TCoreStorage& S, const std::string& Text) {
  const std::string T = Trim(Text);
  SetBaseAddr(S, HexMode ? HexValue(T) : static_cast<int32_t>(codes::OctStrToInt(T) & 0x7FFFFFFF));
}

std::vector<TViewLine> ViewLines(const core::TCoreStorage& S) {
  std::vector<TViewLine> Lines(static_cast<size_t>(std::max(LineCnt, 0)));
  int32_t A = BaseAddr & 0x7FFF;
  for (auto& L : Lines) {
    EndAddr = A;
    if (A < S.CoreSize) {
      L.Blank = false;
      L.Addr = codes::Num2Str(A, 5, HexMode);
      for (int32_t K = 0; K < WordsPerLine && A + K < S.CoreSize; ++K)
        L.Words[static_cast<size_t>(K)] = Word2Str(S.Core[A + K], HexMode);
    }
    A += WordsPerLine;
  }
  return Lines;
}

}  // namespace orvix::coreview
