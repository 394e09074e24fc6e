#include "operator/DefaultLayout.h"

#include <algorithm>

namespace orvix::config {

using forms::TFormBounds;

namespace {

constexpr int Margin = 5;   // between a window and the screen's left edge
constexpr int TopEdge = 10;
constexpr int Gap = 5;      // between two windows one above the other

// The frame's foot of a window placed with B.
int Below(const TFormBounds& B) { return B.Top + TitleRoom + B.Height + Gap; }

int CentredLeft(int SW, int WD) { return (SW - WD) / 2; }
int RightLeft(int SW, int WD) { return SW - WD - 15; }
int FootTop(int SH, int HT) { return SH - HT - TitleRoom - FootRoom; }

const TFormBounds Reader{Margin, TopEdge, 550, 350};
constexpr int ConsoleWidth = 510;
constexpr int MinPrinterWidth = 484;  // room for the printer's row of controls

TFormBounds Unfitted(const forms::TFormRegistry& F, forms::TFormID FI, int SW, int SH) {
  using namespace forms;
  switch (FI) {
    case FICONSOLE: return {CentredLeft(SW, ConsoleWidth), TopEdge, ConsoleWidth, 500};
    case FICONTROL: return {CentredLeft(SW, 510), FootTop(SH, 200), 510, 200};
    case FISCRIPT: return {CentredLeft(SW, 510), (SH - 530) / 2, 510, 530};
    case FIREADER: return Reader;
    case FIPRINTER: {
      // Beside the console, not over it, while the screen leaves the page a
      // useful width; on a narrower screen it keeps that width.
      const int Top = Below(Reader);
      const int Width = std::clamp(CentredLeft(SW, ConsoleWidth) - Margin - Gap, MinPrinterWidth, 550);
      return {Margin, Top, Width, std::min(500, SH - FootRoom - TitleRoom - Top)};
    }
    case FITAPEDRVS: return {RightLeft(SW, 525), TopEdge, 525, 150};
    case FIPUNCH: return {RightLeft(SW, 550), Below(Unfitted(F, FITAPEDRVS, SW, SH)), 550, 350};
    case FITAPEVIEW: return {RightLeft(SW, 680), FootTop(SH, 700), 680, 700};
    case FITEXTEDIT: return {Margin, TopEdge, 650, 900};
    case FICONFIG: {
      const TFormBounds C = GetFormControl(F, FI).Bounds;
      return {CentredLeft(SW, C.Width), (SH - C.Height) / 2, C.Width, C.Height};
    }
    default: return GetFormControl(F, FI).Bounds;
  }
}

}  // namespace

TFormBounds FitToScreen(TFormBounds B, int SW, int SH) {
  B.Height = std::max(1, std::min(B.Height, SH - TopEdge - TitleRoom - FootRoom));
  B.Left = std::clamp(B.Left, 0, std::max(0, SW - B.Width));
  B.Top = std::clamp(B.Top, 0, std::max(0, SH - FootRoom - TitleRoom - B.Height));
  return B;
}

TFormBounds DefaultBounds(const forms::TFormRegistry& F, forms::TFormID FI, int SW, int SH) {
  return FitToScreen(Unfitted(F, FI, SW, SH), SW, SH);
}

}  // namespace orvix::config
