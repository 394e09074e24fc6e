// Index-register, indicator, sense and trap-mode instructions.
#include "processor/InstrFamilies.h"

namespace orvix::cpu {

void IxIdxReg(TInstruction& IR) { itab::What(IR); }

void IxSnsInd(TInstruction& IR) { itab::What(IR); }

void IxSensLS(TInstruction& IR) { itab::What(IR); }

void IxSysCom(TInstruction& IR) { itab::What(IR); }

}  // namespace orvix::cpu
