// Mode instructions: floating trap mode. Select and copy trap mode are not
// part of this machine.
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

void IxSysCom(TInstruction& IR) {
  switch (IR.ExRef) {
    case 3:  // EFTM
      FTrpMode = true;
      break;
    case 4:  // LFTM
      FTrpMode = false;
      break;
    default:  // ESTM, ECTM
      itab::What(IR);
  }
}

}  // namespace orvix::cpu
