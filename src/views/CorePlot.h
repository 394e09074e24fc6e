// The core plot's picture: one 2 x 2 pixel block per word of core storage,
// painted as the machine fetches an instruction from the word, reads it or
// writes it. The picture is kept here, so the window only copies it to the
// screen; plotting is a few stores, cheap enough for the run loop.
#pragma once
#include <cstdint>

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

// The picture, row by row.
inline uint32_t Pixels[PlotHeight][PlotWidth];
// Something was painted since the window last showed the picture.
inline bool Dirty = false;

// The top left pixel of word A's block: column 2 x (A mod 128), row 2 x (A div 128).
constexpr int BlockX(int32_t A) { return 2 * ((A & 077777) % 128); }
constexpr int BlockY(int32_t A) { return 2 * ((A & 077777) / 128); }

inline void PaintBlock(int32_t A, uint32_t Colour) {
  const uint32_t P = ToPixel(Colour);
  const int X = BlockX(A), Y = BlockY(A);
  Pixels[Y][X] = Pixels[Y][X + 1] = Pixels[Y + 1][X] = Pixels[Y + 1][X + 1] = P;
  Dirty = true;
}

inline void PlotFetch(int32_t A) { PaintBlock(A, COFETCH); }
inline void PlotRead(int32_t A) { PaintBlock(A, COREAD); }
inline void PlotWrite(int32_t A) { PaintBlock(A, COWRITE); }

// The whole picture in COUNUSED.
void PlotClear();
// The picture as it is before the first clear: the window's own colour.
void ResetCorePlot();
// The colour (0x00BBGGRR) of pixel (X, Y).
uint32_t PixelColour(int X, int Y);

}  // namespace orvix::coreplot
