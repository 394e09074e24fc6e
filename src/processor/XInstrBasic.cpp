// Loads, stores, shifts, logical operations and convert instructions.
#include "processor/InstrFamilies.h"

namespace orvix::cpu {

void IxLodSto(TInstruction& IR) { itab::What(IR); }

void IxShiftR(TInstruction& IR) { itab::What(IR); }

void IxLogicO(TInstruction& IR) { itab::What(IR); }

void IxConvrt(TInstruction& IR) { itab::What(IR); }

}  // namespace orvix::cpu
