// Where each window goes when no settings file places it: a layout worked
// out from the screen's size, so that it fits a 1366 x 768 screen as well as
// a large one.
#pragma once
#include "operator/FormRegistry.h"

namespace orvix::config {

// Room kept for a window's title bar and frame, and at the screen's foot for
// a task bar.
constexpr int TitleRoom = 30;
constexpr int FootRoom = 40;

// The bounds of window FI on a SW x SH screen (left and top of the frame,
// width and height inside):
// - the console at the top in the middle, the control panel below it at the
//   foot, the script dialog in the middle;
// - the card reader at the top left with the printer below it, the punch at
//   the right below the tape drives, so that the three never cover each
//   other; the printer as wide as it can be without covering the console
//   and never narrower than its row of controls (on a 1366-pixel screen it
//   covers the console's leftmost captions, not its lights and switches);
// - the tape viewer at the bottom right, the editor at the top left, the
//   configuration in the middle;
// - every window moved (and, when taller than the screen, shortened) so that
//   it lies whole on the screen;
// - any other window where registry F has it.
forms::TFormBounds DefaultBounds(const forms::TFormRegistry& F, forms::TFormID FI, int SW, int SH);

// B moved, and shortened when taller than the screen, to lie whole on it.
forms::TFormBounds FitToScreen(forms::TFormBounds B, int SW, int SH);

}  // namespace orvix::config
