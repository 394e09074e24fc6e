// The operator console's own state: the channel shown on its panel, the sense
// switches flashed, the display tick, the status bar and the check message,
// which keys show and which lamps are lit, and the loads and runs under way.
// The console's actions (operator/ConsoleActions.h) keep it.
#pragma once
#include <cstdint>
#include <string>

namespace orvix::console {

struct TConsoleState {
  uint8_t DispChan = 0;       // the channel shown on the panel, 1..8 (0: none)
  bool SenseFlags[7] = {};    // switches 1..6 flashed since the last reset
  uint8_t TickCtr = 0;        // display updates counted (wraps at 256)
  std::string StatusText;     // the status bar
  // The message of the processor or channel check the machine stands in
  // (empty while there is none): what the status bar showed when it came.
  std::string CheckMesg;
  bool LoadKeysShown = true;  // Load Card and Load Tape
  bool RunKeysShown = true;   // Reset, Clear and Power Off
  bool StartLamp = false;
  bool RunLamp = false;
  // Loads and runs under way (a load's run nests in it; the interface is
  // served inside both).
  int RunDepth = 0;
};

}  // namespace orvix::console
