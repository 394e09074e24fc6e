// Mode instructions: floating trap mode. Select and copy trap mode are not
// part of this machine.
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

void IxSysCom(TMachine& M, TInstruction& IR) {
  switch (IR.ExRef) {
    case 3:  // EFTM
      M.Proc.FTrpMode = true;
      break;
    case 4:  // LFTM
      M.Proc.FTrpMode = false;
      break;
    default:  // ESTM, ECTM
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
