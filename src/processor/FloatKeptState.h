// The floating-point unit's kept operand.
#pragma once
#include <cstdint>

namespace orvix::flt {

// The first word of a double operand as the last instruction left it.
struct TFloatKept {
  bool SignSI = false;
  int32_t CharSI = 0;
  int64_t FracSI = 0;
};

}  // namespace orvix::flt
