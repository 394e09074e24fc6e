// Floating point: the unit's variables.
#include "processor/XInstrFloatPnt.h"

namespace orvix::flt {

void ResetFloatState() { FloatKept = TFloatKept{}; }

}  // namespace orvix::flt
