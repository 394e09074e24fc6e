// Logical operations on the accumulator and storage, and the sign instructions.
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;
using core::SetCore;

void IxLogicO(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TWord CY = GetCore(M, P.AddrFld);
  switch (IR.ExRef) {
    case 1:  // ORA: the word's sign ORs into P
      P.SetAC((CY | P.RegAC) & WD37Mask);
      break;
    case 2:  // ORS: P ORs into the sign
      SetCore(M, P.AddrFld, (CY | P.RegAC) & WD36Mask);
      break;
    case 3:  // ANA
      P.SetAS(CY & P.RegAC & WD36Mask, SA0);
      break;
    case 4:  // ANS
      SetCore(M, P.AddrFld, CY & P.RegAC & WD36Mask);
      break;
    case 5:  // ERA
      P.SetAS((CY ^ P.RegAC) & WD36Mask, SA0);
      break;
    case 6:  // COM: Q, P and 1-35
      P.SetAC(P.RegAC ^ WD37Mask);
      break;
    case 7:  // CLM
      P.SetAC(0);
      break;
    case 8:  // CHS
      P.SetSB(!P.SgnAC);
      break;
    case 9:  // SSP
      P.SetSB(false);
      break;
    case 10:  // SSM
      P.SetSB(true);
      break;
    default:
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
