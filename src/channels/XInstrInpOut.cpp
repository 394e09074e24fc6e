// Input/output instructions.
#include "processor/InstrFamilies.h"

namespace orvix::chan {

void IxInpOut(TInstruction& IR) { itab::What(IR); }

void IxIOTran(TInstruction& IR) { itab::What(IR); }

void IxChnXfr(TInstruction& IR) { itab::What(IR); }

void IxTestIO(TInstruction& IR) { itab::What(IR); }

void IxChTrap(TInstruction& IR) { itab::What(IR); }

}  // namespace orvix::chan
