/*
 * Blacks out the core plot's picture and reads single pixels back as colours.
 */
#include "views/CorePlot.h"

namespace orvix::coreplot {

void PlotClear(TCorePlot& V) {
  for (TPixelRow& Row : V.Pixels) Row = TCorePlot::Filled(COUNUSED);
  V.Dirty = true;
}

uint32_t PixelColour(const TCorePlot& V, int X, int Y) {
  const uint32_t P = V.Pixels[static_cast<size_t>(Y)][static_cast<size_t>(X)];
  // Swaps red and blue back, undoing ToPixel.
  return (P & 0xFFu) << 16 | (P & 0xFF00u) | (P >> 16 & 0xFFu);
}

}  // namespace orvix::coreplot
