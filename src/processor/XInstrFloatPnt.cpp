// Floating-point instructions.
#include "processor/InstrFamilies.h"

namespace orvix::cpu {

void IxFloatS(TInstruction& IR) { itab::What(IR); }

void IxFloatD(TInstruction& IR) { itab::What(IR); }

}  // namespace orvix::cpu
