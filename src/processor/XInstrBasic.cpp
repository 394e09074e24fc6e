// Loads and stores of the MQ and the accumulator and their fields, the
// AC/MQ exchanges and the entry keys.
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/AccumOps.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;
using core::SetCore;

namespace {

// C(AD) := the bits of C(AD) selected by Keep, with New (already masked) in the rest.
inline void StoreField(TMachine& M, TAddr AD, TWord Keep, TWord New) {
  SetCore(M, AD, (GetCore(M, AD) & Keep) | New);
}

}  // namespace

void IxLodSto(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TAddr Y = P.AddrFld;
  switch (IR.ExRef) {
    case 1:  // LDQ
      P.SetMQ(GetCore(M, Y));
      break;
    case 2:  // STQ
      SetCore(M, Y, P.RegMQ);
      break;
    case 3:  // SLQ
      StoreField(M, Y, RtHAMask, P.RegMQ & LfHAMask);
      break;
    case 4:  // STO
      SetCore(M, Y, ACWord(P));
      break;
    case 5:  // SLW: P goes into the sign position, Q is dropped
      SetCore(M, Y, P.RegAC & WD36Mask);
      break;
    case 6:  // STP
      StoreField(M, Y, NotPrfxMask, P.RegAC & PrfxMask);
      break;
    case 7:  // STD
      StoreField(M, Y, NotDecrMask, P.RegAC & DecrMask);
      break;
    case 8:  // STT
      StoreField(M, Y, NotTagsMask, P.RegAC & TagsMask);
      break;
    case 9:  // STA
      StoreField(M, Y, NotAddrMask, P.RegAC & AddrMask);
      break;
    case 10:  // STL: the IC already addresses the word after the STL
      StoreField(M, Y, NotAddrMask, P.InstCtr);
      break;
    case 11:  // STR: the return address into location 0, continue at location 2
      StoreField(M, 0, NotAddrMask, P.InstCtr);
      P.SetIC(2, TCTRAP);
      break;
    case 12:  // STZ
      SetCore(M, Y, 0);
      break;
    case 13: {  // XCA
      const TWord T = P.RegMQ;
      P.SetMQ(ACWord(P));
      LoadAC(P, T, IsMinus(T));
      break;
    }
    case 14: {  // XCL
      const TWord T = P.RegMQ;
      P.SetMQ(P.RegAC & WD36Mask);
      P.SetAS(T & WD36Mask, SA0);
      break;
    }
    case 15:  // ENK
      P.SetMQ(P.KeysReg);
      break;
    default:
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
