// Fixed-point add, subtract, multiply and divide.
#include "processor/InstrFamilies.h"

namespace orvix::cpu {

void IxAddSub(TInstruction& IR) { itab::What(IR); }

void IxMulDiv(TInstruction& IR) { itab::What(IR); }

}  // namespace orvix::cpu
