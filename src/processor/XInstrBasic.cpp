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
inline void StoreField(TAddr AD, TWord Keep, TWord New) { SetCore(Machine, AD, (GetCore(Machine, AD) & Keep) | New); }

}  // namespace

void IxLodSto(TInstruction& IR) {
  const TAddr Y = AddrFld;
  switch (IR.ExRef) {
    case 1:  // LDQ
      SetMQ(GetCore(Machine, Y));
      break;
    case 2:  // STQ
      SetCore(Machine, Y, RegMQ);
      break;
    case 3:  // SLQ
      StoreField(Y, RtHAMask, RegMQ & LfHAMask);
      break;
    case 4:  // STO
      SetCore(Machine, Y, ACWord());
      break;
    case 5:  // SLW: P goes into the sign position, Q is dropped
      SetCore(Machine, Y, RegAC & WD36Mask);
      break;
    case 6:  // STP
      StoreField(Y, NotPrfxMask, RegAC & PrfxMask);
      break;
    case 7:  // STD
      StoreField(Y, NotDecrMask, RegAC & DecrMask);
      break;
    case 8:  // STT
      StoreField(Y, NotTagsMask, RegAC & TagsMask);
      break;
    case 9:  // STA
      StoreField(Y, NotAddrMask, RegAC & AddrMask);
      break;
    case 10:  // STL: the IC already addresses the word after the STL
      StoreField(Y, NotAddrMask, InstCtr);
      break;
    case 11:  // STR: the return address into location 0, continue at location 2
      StoreField(0, NotAddrMask, InstCtr);
      SetIC(2, TCTRAP);
      break;
    case 12:  // STZ
      SetCore(Machine, Y, 0);
      break;
    case 13: {  // XCA
      const TWord T = RegMQ;
      SetMQ(ACWord());
      LoadAC(T, IsMinus(T));
      break;
    }
    case 14: {  // XCL
      const TWord T = RegMQ;
      SetMQ(RegAC & WD36Mask);
      SetAS(T & WD36Mask, SA0);
      break;
    }
    case 15:  // ENK
      SetMQ(KeysReg);
      break;
    default:
      itab::What(IR);
  }
}

}  // namespace orvix::cpu
