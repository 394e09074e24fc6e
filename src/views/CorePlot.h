// The core plot's picture: one 2 x 2 pixel block per word of core storage,
// painted as the machine fetches an instruction from the word, reads it or
// writes it. The picture is kept here, so the window only copies it to the
// screen; plotting is a few stores, cheap enough for the run loop.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "processor/UCPUDefs.h"

namespace orvix::coreplot {

// Colours as 0x00BBGGRR.
constexpr uint32_t COUNUSED = 0;         // black: untouched
constexpr uint32_t COFETCH = 16777215;   // white: instruction fetched
constexpr uint32_t COREAD = 32768;       // green: word read
constexpr uint32_t COWRITE = 16711680;   // blue: word written
constexpr uint32_t PlotBackground = 0x006200;  // the window's own colour, dark green

constexpr int PlotWidth = 256;   // 128 words a row
constexpr int PlotHeight = 512;  // 256 rows

// A picture pixel of a 0x00BBGGRR colour, as 0xFFRRGGBB.
constexpr uint32_t ToPixel(uint32_t C) {
  return 0xFF000000u | (C & 0xFFu) << 16 | (C & 0xFF00u) | (C >> 16 & 0xFFu);
}

// One row of the picture.
using TPixelRow = std::array<uint32_t, PlotWidth>;

// The picture as it starts: the window's own colour, to be shown.
struct TCorePlot {
  // The picture, row by row (one block of memory, PlotWidth pixels a row).
  std::vector<TPixelRow> Pixels = std::vector<TPixelRow>(PlotHeight, Filled(PlotBackground));
  // Something was painted since the window last showed the picture.
  bool Dirty = true;

  static TPixelRow Filled(uint32_t Colour) {
    TPixelRow Row;
    Row.fill(ToPixel(Colour));
    return Row;
  }
};

// The top left pixel of word A's block: column 2 x (A mod 128), row 2 x (A div 128).
constexpr int BlockX(int32_t A) { return 2 * ((A & 077777) % 128); }
constexpr int BlockY(int32_t A) { return 2 * ((A & 077777) / 128); }

inline void PaintBlock(TCorePlot& V, int32_t A, uint32_t Colour) {
  const uint32_t P = ToPixel(Colour);
  const auto X = static_cast<size_t>(BlockX(A)), Y = static_cast<size_t>(BlockY(A));
  V.Pixels[Y][X] = V.Pixels[Y][X + 1] = V.Pixels[Y + 1][X] = V.Pixels[Y + 1][X + 1] = P;
  V.Dirty = true;
}

inline void PlotFetch(TCorePlot& V, int32_t A) { PaintBlock(V, A, COFETCH); }
inline void PlotRead(TCorePlot& V, int32_t A) { PaintBlock(V, A, COREAD); }
inline void PlotWrite(TCorePlot& V, int32_t A) { PaintBlock(V, A, COWRITE); }

// The whole picture in COUNUSED.
void PlotClear(TCorePlot& V);
// The colour (0x00BBGGRR) of pixel (X, Y).
uint32_t PixelColour(const TCorePlot& V, int X, int Y);

}  // namespace orvix::coreplot
