// The core view window's state: the words of core storage four to a line,
// in octal or hexadecimal, from a base address; the address box's key rules;
// and which stores concern the lines shown. The window draws these lines.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "processor/CoreState.h"
#include "processor/UCPUDefs.h"

namespace orvix::coreview {

constexpr const char* FormHeading = "IBM 7302 Core Storage";
constexpr int32_t WordsPerLine = 4;
// Where each word of a line is drawn, and on which background (0x00BBGGRR).
constexpr std::array<int, WordsPerLine> WordX = {45, 160, 275, 390};
constexpr std::array<uint32_t, WordsPerLine> WordBG = {0xFFFF00, 0xFFFFFF, 0xFFFF00, 0xFFFFFF};
constexpr uint32_t AddrBG = 0xFFFFFF;

// The view as it starts: address 0, octal.
struct TCoreView {
  bool HexMode = false;
  int32_t BaseAddr = 0;   // the first word shown
  int32_t EndAddr = 0;    // the first word of the last line drawn
  int32_t LineCnt = 1;    // lines, counting those below the visible area
  bool CoreFlag = true;   // the view should be redrawn
  std::string AddrText = "00000";  // what the address box shows
};

// The address box's text for an address: 4 hexadecimal or 5 octal digits.
std::string AddrBoxText(const TCoreView& V, int32_t A);
// The box's length limit in the present mode.
int AddrBoxMaxLength(const TCoreView& V);
// A 36-bit word as shown: "ddd ddd ddd ddd" (octal) or "h hhhh hhhh" (hexadecimal).
std::string Word2Str(TWord W, bool Hex);

// The view moved to BA (a multiple of 8), kept within the storage S holds.
void SetBaseAddr(TCoreView& V, const core::TCoreStorage& S, int32_t BA);
// The buttons: "00000", "Highest", and the hex/oct lamp button.
void PBBegClick(TCoreView& V, const core::TCoreStorage& S);
void PBEndClick(TCoreView& V, const core::TCoreStorage& S);
void BIHexModeClick(TCoreView& V, const core::TCoreStorage& S);
// The address box: Page Up and Page Down move by a screenful; a typed
// character comes back as the character to insert (upper case), or 0 when
// it is dropped; Enter takes the box's text as the new base address.
void PageUp(TCoreView& V, const core::TCoreStorage& S);
void PageDown(TCoreView& V, const core::TCoreStorage& S);
char AddrBoxKey(const TCoreView& V, char C);
void AddrBoxEnter(TCoreView& V, const core::TCoreStorage& S, const std::string& Text);

// Core storage wrote address MA (32768: all of core was cleared).
inline void CoreUpdate(TCoreView& V, int32_t MA) {
  if (MA == MaxCore || (MA >= V.BaseAddr && MA < V.EndAddr + WordsPerLine)) V.CoreFlag = true;
}

// One line of the view: blank past the end of storage.
struct TViewLine {
  bool Blank = true;
  std::string Addr;
  std::array<std::string, WordsPerLine> Words;
};
// The lines to draw, from BaseAddr on (words read straight from storage: no
// plot, no stop, no trace); sets EndAddr.
std::vector<TViewLine> ViewLines(TCoreView& V, const core::TCoreStorage& S);

}  // namespace orvix::coreview
