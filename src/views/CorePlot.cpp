#include "views/CorePlot.h"

#include <algorithm>

namespace orvix::coreplot {

namespace {
void Fill(uint32_t Colour) {
  std::fill(&Pixels[0][0], &Pixels[0][0] + PlotWidth * PlotHeight, ToPixel(Colour));
  Dirty = true;
}
}  // namespace

void PlotClear() { Fill(COUNUSED); }

void ResetCorePlot() { Fill(PlotBackground); }

uint32_t PixelColour(int X, int Y) {
  const uint32_t P = Pixels[Y][X];
  return (P & 0xFFu) << 16 | (P & 0xFF00u) | (P >> 16 & 0xFFu);
}

}  // namespace orvix::coreplot
