// Floating point: the unit's variables.
#include "processor/XInstrFloatPnt.h"

namespace orvix::flt {

void ResetFloatState() {
  SignSI = false;
  CharSI = 0;
  FracSI = 0;
}

}  // namespace orvix::flt
