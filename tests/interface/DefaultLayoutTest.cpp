// The first-start layout on the screens operators use: the card reader,
// punch and printer never cover each other, and every window lies whole on
// the screen, title bar and task bar room included.
#include <gtest/gtest.h>

#include <algorithm>

#include "operator/DefaultLayout.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace orvix::config;
using forms::TFormBounds;

// The frame of a window placed with B: its title bar above its inside.
struct TFrame {
  int Left, Top, Right, Bottom;
};
TFrame FrameOf(const TFormBounds& B) { return {B.Left, B.Top, B.Left + B.Width, B.Top + TitleRoom + B.Height}; }

bool Overlap(const TFrame& A, const TFrame& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

class DefaultLayoutTest : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override { forms::ResetForms(); }
};

TEST_P(DefaultLayoutTest, TheUnitRecordWindowsDoNotCoverEachOther) {
  const auto [SW, SH] = GetParam();
  const forms::TFormID Units[] = {forms::FIREADER, forms::FIPUNCH, forms::FIPRINTER};
  for (forms::TFormID A : Units) {
    for (forms::TFormID B : Units) {
      if (A >= B) continue;
      EXPECT_FALSE(Overlap(FrameOf(DefaultBounds(forms::Forms, A, SW, SH)), FrameOf(DefaultBounds(forms::Forms, B, SW, SH))))
          << forms::FormNames[A] << " and " << forms::FormNames[B] << " on " << SW << "x" << SH;
    }
  }
}

TEST_P(DefaultLayoutTest, EveryWindowLiesWholeOnTheScreen) {
  const auto [SW, SH] = GetParam();
  for (int I = 0; I < forms::FormCount; ++I) {
    const TFrame F = FrameOf(DefaultBounds(forms::Forms, forms::TFormID(I), SW, SH));
    EXPECT_GE(F.Left, 0) << forms::FormNames[I];
    EXPECT_GE(F.Top, 0) << forms::FormNames[I];
    EXPECT_LE(F.Right, SW) << forms::FormNames[I];
    EXPECT_LE(F.Bottom, SH - FootRoom) << forms::FormNames[I];
  }
}

// The console's sense lights begin 84 pixels from its left edge: the printer
// never reaches them, and on a screen of 1600 pixels or more it leaves the
// console whole.
TEST_P(DefaultLayoutTest, ThePrinterLeavesTheConsolesLightsUncovered) {
  const auto [SW, SH] = GetParam();
  const TFrame P = FrameOf(DefaultBounds(forms::Forms, forms::FIPRINTER, SW, SH));
  const TFrame C = FrameOf(DefaultBounds(forms::Forms, forms::FICONSOLE, SW, SH));
  const int Covered = std::max(0, P.Right - C.Left);
  EXPECT_LT(Covered, 84);
  if (SW >= 1600) {
    EXPECT_FALSE(Overlap(P, C));
  }
}

TEST_P(DefaultLayoutTest, ThePrinterKeepsAPageWorthReading) {
  const auto [SW, SH] = GetParam();
  EXPECT_GE(DefaultBounds(forms::Forms, forms::FIPRINTER, SW, SH).Height, 250);
  EXPECT_EQ(DefaultBounds(forms::Forms, forms::FICOREPLOT, SW, SH).Height, 512) << "the plot is never cut";
}

INSTANTIATE_TEST_SUITE_P(Screens, DefaultLayoutTest,
                         testing::Values(std::pair{1366, 768}, std::pair{1600, 1000}, std::pair{1920, 1080}),
                         [](const auto& P) { return std::to_string(P.param.first) + "x" + std::to_string(P.param.second); });

TEST(FitToScreenTest, MovesAndShortensOnlyWhatDoesNotFit) {
  const struct {
    TFormBounds In, Out;
  } Cases[] = {
      {{100, 100, 400, 300}, {100, 100, 400, 300}},    // fits: left alone
      {{1050, 575, 256, 512}, {1050, 186, 256, 512}},  // runs off the bottom: moved up
      {{-20, -5, 400, 300}, {0, 0, 400, 300}},         // off the top left
      {{1200, 10, 400, 300}, {966, 10, 400, 300}},     // off the right
      {{5, 10, 650, 900}, {5, 10, 650, 688}},          // taller than the screen: shortened
  };
  for (const auto& C : Cases) {
    const TFormBounds B = FitToScreen(C.In, 1366, 768);
    EXPECT_EQ(B, C.Out) << C.In.Left << "," << C.In.Top;
  }
}

}  // namespace
}  // namespace orvix::test
