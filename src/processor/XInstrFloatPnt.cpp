// Floating point: unpacking and packing, characteristic spills and the
// floating-point trap, normalization and rounding.
#include "processor/XInstrFloatPnt.h"

#include "processor/FCoreView.h"
#include "processor/XCPU.h"

namespace orvix::flt {

void ResetFloatState() { Parts = TFloatParts(); }

// Location 0 receives the return address with the spill code in bits 13-17;
// the program continues at location 8.
void TFloatParts::FloatingPointTrap() {
  core::SetCore(0, cpu::InstCtr | (TWord(FPTrapFlags) << 18));
  cpu::SetIC(8, TCFPSP);
}

}  // namespace orvix::flt
