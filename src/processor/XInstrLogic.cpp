// Logical operations on the accumulator and storage, and the sign instructions.
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;
using core::SetCore;

void IxLogicO(TInstruction& IR) {
  const TWord CY = GetCore(Machine, AddrFld);
  switch (IR.ExRef) {
    case 1:  // ORA: the word's sign ORs into P
      SetAC((CY | RegAC) & WD37Mask);
      break;
    case 2:  // ORS: P ORs into the sign
      SetCore(Machine, AddrFld, (CY | RegAC) & WD36Mask);
      break;
    case 3:  // ANA
      SetAS(CY & RegAC & WD36Mask, SA0);
      break;
    case 4:  // ANS
      SetCore(Machine, AddrFld, CY & RegAC & WD36Mask);
      break;
    case 5:  // ERA
      SetAS((CY ^ RegAC) & WD36Mask, SA0);
      break;
    case 6:  // COM: Q, P and 1-35
      SetAC(RegAC ^ WD37Mask);
      break;
    case 7:  // CLM
      SetAC(0);
      break;
    case 8:  // CHS
      SetSB(!SgnAC);
      break;
    case 9:  // SSP
      SetSB(false);
      break;
    case 10:  // SSM
      SetSB(true);
      break;
    default:
      itab::What(IR);
  }
}

}  // namespace orvix::cpu
