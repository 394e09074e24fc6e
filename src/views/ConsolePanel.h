// The console panel's display rules without the window: the lamps held on so
// that short channel activity is seen, the thinning of the costly updates,
// the accumulator with its sign, the instruction count text, the display
// format and the Show Control key.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "operator/FormRegistry.h"
#include "processor/UCPUDefs.h"

namespace orvix {
struct TMachine;
}

namespace orvix::console {

// A lamp held on after its flag drops: while the flag is set the lamp is
// lit; when it is clear and the counter is 0 the lamp goes dark and the
// counter starts at HoldCount, else the counter counts down.
constexpr uint8_t HoldCount = 50;
struct THeldLamp {
  bool Lit = false;
  uint8_t Ctr = 0;
  void Follow(bool Flag) {
    if (Flag) {
      Lit = true;
    } else if (Ctr == 0) {
      Lit = false;
      Ctr = HoldCount;
    } else {
      --Ctr;
    }
  }
  // A stopped machine: the lamp shows the flag as it is, nothing held.
  void Show(bool Flag) {
    Lit = Flag;
    Ctr = 0;
  }
};

// The console panel as it starts.
struct TConsolePanel {
  // The channel panel's held lamps: RUN, CMD, TCK and EOF.
  THeldLamp BIChnAct_Ctr, BIChnLch_Ctr, BIChnTck_Ctr, BIChnEOF_Ctr;
  bool HexMode = false;            // register values in hexadecimal
  bool ShowControlShown = false;   // the console's Show Control key
  std::chrono::steady_clock::time_point LastDrawn{};  // when the panel was last drawn
};

// The costly parts of a display update, due every 20th and 40th update.
struct TTickDue {
  bool InstCount = false;
  bool CoreView = false;
};
// Counts one display update (TickCtr wraps at 256) and says what is due;
// on a stopped machine the count is always due, so the panel ends on the
// machine's final figures.
TTickDue NextTick(TMachine& M);

// The accumulator of M as its display shows it: Q, P and bits 1-35 with the sign
// in bit 37, the leftmost position.
TWord ACDisplayValue(const TMachine& M);
// The instruction count with thousands separators, right-aligned in 18
// characters.
std::string InstCountText(int64_t N);
// The machine time of Cycles memory cycles on model Model, as H:MM:SS.mmm.
std::string MachineTimeText(int64_t Cycles, int32_t Model);

// While the machine runs the panel's lamps and displays are drawn at most
// once a screen frame (FrameMs); every display update still counts for the
// held lamps and the thinned updates. A stopped machine is drawn at once.
constexpr int FrameMs = 16;
bool PanelDrawDue(TConsolePanel& V, const TMachine& M);

// The channel's held lamps follow the flags of the channel of M displayed; on a
// stopped machine they show the flags as they are.
void FollowChannelLamps(TConsolePanel& V, TMachine& M);
// Hex/oct: the display format toggled; returns the new HexMode.
bool BIHexModeClick(TConsolePanel& V);
// Show Control: the control panel shown, the key hidden.
void PBShowControlClick(TConsolePanel& V, forms::TFormRegistry& F);
// F1: the control panel shown.
void ShowControlPanel(forms::TFormRegistry& F);

}  // namespace orvix::console
