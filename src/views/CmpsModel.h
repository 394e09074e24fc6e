// The panel display components without their drawing: the register display's
// legend layout, lamp state and value text, the lamp button's look by state,
// and which records the unit record view shows where. The Qt widgets in
// interface/ui draw from these.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "processor/UCPUDefs.h"

namespace orvix::cmps {

// Colours as 0x00BBGGRR (red in the low byte).
using TColor = uint32_t;
constexpr TColor LampOnColor = 0x00FFFF;   // yellow
constexpr TColor LampOffColor = 0xC0C0C0;  // grey
constexpr TColor BandColor = 0xFFFF00;     // aqua
constexpr TColor OutlineColor = 0xFF0000;  // blue

// What the register displays of a session show.
struct TPanelOptions {
  // Register displays draw their value text only while this is set.
  bool ShowTextValues = true;
};

// One bit position of a register display.
struct TBitData {
  bool INVS = false;  // "-" or ".": no lamp, no legend text, no value bit
  bool VALU = false;  // the bit's last shown value
  int XPOS = 0;       // left edge of the lamp
  int XTXT = 0;       // left edge of the legend text
  TColor COLR = LampOffColor;
  std::string TEXT;   // the legend token, at most 2 characters
};

constexpr int MaxBits = 40;  // positions 1 to MaxBits
constexpr const char* DigitChars = "0123456789ABCDEF";
constexpr const char* DefaultLegend = "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";

// A filled digit band: from Left to Right (exclusive) across the lamp row.
struct TBand {
  int Left = 0;
  int Right = 0;
};

// Bit set of positions 1 to MaxBits (bit P = position P).
using TPositionSet = uint64_t;

// The register display's state, in the order of its fields.
struct TDispRegState {
  uint8_t RADIX = 3;    // bits per digit
  uint8_t NUMBITS = 0;  // legend tokens
  uint8_t ACTBITS = 0;  // tokens taking horizontal space
  uint8_t VALDIGS = 0;  // digits of the value text
  bool FHexMode = false;
  bool FORCE = false;   // repaint every lamp at the next value change
  std::string FLegend = DefaultLegend;
  std::array<TBitData, MaxBits + 1> BITS{};  // position 1 is the rightmost token
  int BITSTOP = 0, LEDSTOP = 0;
  int VALPOSN = 0, VALWID = 0, VALHGT = 0;
  int BITHGT = 0;
  TWord FValue = 21845;
  bool FCompact = false;
  int FBitWidth = 10, FLedWidth = 8, FBitHeight = 10, FLedHeight = 8;
  bool FShowLgd = true;

  // SetupLEDs without the drawing: reads the legend into positions and places
  // them, given the legend font's height and the value font's character size.
  // False (and nothing changed) for an empty legend.
  bool SetupLEDs(int LegendHeight, int ValueWidth, int ValueHeight);
  int ControlWidth() const { return VALDIGS * VALWID + VALPOSN + 8; }
  // Paint step 1: BITSTOP and LEDSTOP; returns the client height.
  int PlaceRows();
  // The digit bands to fill, rightmost first.
  std::vector<TBand> DigitBands() const;
  // SetValue steps 1 to 3: false when NV is shown already and nothing is
  // forced; otherwise FValue := NV, the lamps take their bits and Changed
  // holds the positions whose lamps must be repainted.
  bool TakeValue(TWord NV, TPositionSet& Changed);
  // VALDIGS digits of FValue, hexadecimal (upper case) or octal, zero-filled:
  // the low 4 or 3 bits a digit of the value.
  std::string ValueText() const;
  // The value bits the lamps show (visible positions).
  int ValueBits() const;
  // Lamp cells taken horizontally ("." leaves an empty one).
  int Cells() const { return ACTBITS; }

  // Size setters: true when the change is accepted (4 to 200); the cell
  // never gets smaller than the lamp, the lamp never larger than the cell.
  bool SetBitWidth(int V) { return SetCellSize(FBitWidth, FLedWidth, V); }
  bool SetBitHeight(int V) { return SetCellSize(FBitHeight, FLedHeight, V); }
  bool SetLedWidth(int V) { return SetLampSize(FLedWidth, FBitWidth, V); }
  bool SetLedHeight(int V) { return SetLampSize(FLedHeight, FBitHeight, V); }

 private:
  static bool SetCellSize(int& Cell, int Lamp, int V);
  static bool SetLampSize(int& Lamp, int Cell, int V);
};

// The lamp button's state: the caption and fill by state, and the outline.
struct TButnIndState {
  int FRoundX = 0, FRoundY = 0;  // corner radii; both 0: a plain rectangle
  bool FState = false;
  std::string FOnCaption = "on", FOfCaption = "off";
  TColor FOnColor = 0x00FFFF;  // yellow
  TColor FOfColor = 0xFF0000;  // blue

  bool Rounded() const { return FRoundX != 0 || FRoundY != 0; }
  const std::string& Caption() const { return FState ? FOnCaption : FOfCaption; }
  TColor FillColor() const { return FState ? FOnColor : FOfColor; }
  TColor Outline() const { return Rounded() ? FillColor() : OutlineColor; }
};

// What a record view shows.
enum TURMode : uint8_t { URMRDR = 0, URMPUN = 1, URMPRN = 2 };

constexpr int HGAP = 4;
constexpr int VGAP = 4;
constexpr int SBSIZE = 25;    // scroll bar width
constexpr int MaxRecLen = 132;  // records are cut to this many characters

// One record drawn: its number (from 1) and the top of its line.
struct TShownRecord {
  int Record = 0;
  int Y = 0;
};

// The record view's position and paging, without the drawing.
struct TRecordViewState {
  int CharWid = 0, CharHgt = 0;
  int LftChar = 1;  // first column shown, from 1
  TURMode FURMode = URMRDR;
  int RecSize = 80;
  int LinesPerPage = 0;
  int BegRec = 1;   // first record shown, from 1

  // Mode change: records per line for the mode.
  void SetURMode(TURMode V);
  // SetSize without the measuring: the character cell and lines per page.
  void SetCharCell(int WMWidth, int WMHeight, int DrawHeight);
  // The position part of SetDisplayPosition for a list of Count records.
  void MoveTo(int CO, int RO, int Count);
  // The scroll bar's range and position for Count records.
  int ScrollMin(int Count) const;
  int ScrollMax(int Count) const;
  int ScrollPos() const { return FURMode == URMRDR ? -BegRec : BegRec; }
  // The record a scroll bar position stands for.
  int RecordAt(int Pos) const { return FURMode == URMRDR ? -Pos : Pos; }
  // The records drawn on a surface Height pixels high, top to bottom for
  // punch and printer, bottom to top (the hopper) for the reader.
  std::vector<TShownRecord> ShownRecords(int Count, int Height) const;
  // The characters of record text Rec that are drawn.
  std::string ShownText(const std::string& Rec) const;
};

}  // namespace orvix::cmps
