// Index-register instructions: load, store, place and complement the index
// registers, and switch multiple tag mode. The tag of these instructions selects
// the register (or, in multiple tag mode, registers 1, 2 and 4 by its bits);
// the fetch does not index them, so Y is the instruction's own address field.
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;
using core::SetCore;

namespace {

// The 15-bit two's complement of an index value.
inline TAddr Comp(TAddr V) { return -V & AddrMask; }

// A word with V in its decrement part.
inline TWord InDecr(TAddr V) { return TWord(V & AddrMask) << DecrShft; }

// The selected register(s) := V.
inline void LoadX(TAddr V) { SetXR(TagsFld, V); }
// The value of the selected register(s).
inline TAddr X() { return GetXR(TagsFld); }

// Index-register loads do nothing at all when the tag is 0.
inline bool LoadsX(uint8_t Sub) { return (Sub >= 7 && Sub <= 14) || Sub == 17 || Sub == 18; }

}  // namespace

void IxIdxReg(TInstruction& IR) {
  const uint8_t Sub = IR.ExRef;
  if (TagsFld == 0 && LoadsX(Sub)) return;
  const TAddr Y = AddrFld;
  switch (Sub) {
    case 1:  // EMTM
      MTagMode = true;
      break;
    case 2:  // LMTM
      MTagMode = false;
      break;
    case 3:  // PCA
      SetAS(Comp(X()), SA0);
      break;
    case 4:  // PCD
      SetAS(InDecr(Comp(X())), SA0);
      break;
    case 5:  // SCA
      SetCore(Machine, Y, (GetCore(Machine, Y) & NotAddrMask) | Comp(X()));
      break;
    case 6:  // SCD
      SetCore(Machine, Y, (GetCore(Machine, Y) & NotDecrMask) | InDecr(Comp(X())));
      break;
    case 7:  // LXA
      LoadX(AddrPart(GetCore(Machine, Y)));
      break;
    case 8:  // LAC
      LoadX(Comp(AddrPart(GetCore(Machine, Y))));
      break;
    case 9:  // LXD
      LoadX(DecrPart(GetCore(Machine, Y)));
      break;
    case 10:  // LDC
      LoadX(Comp(DecrPart(GetCore(Machine, Y))));
      break;
    case 11:  // AXT
      LoadX(Y);
      break;
    case 12:  // AXC
      LoadX(Comp(Y));
      break;
    case 13:  // PAX
      LoadX(AddrPart(RegAC));
      break;
    case 14:  // PAC
      LoadX(Comp(AddrPart(RegAC)));
      break;
    case 15:  // PXA
      SetAS(X(), SA0);
      break;
    case 16:  // PXD
      SetAS(InDecr(X()), SA0);
      break;
    case 17:  // PDX
      LoadX(DecrPart(RegAC));
      break;
    case 18:  // PDC
      LoadX(Comp(DecrPart(RegAC)));
      break;
    case 19:  // SXA
      SetCore(Machine, Y, (GetCore(Machine, Y) & NotAddrMask) | X());
      break;
    case 20:  // SXD
      SetCore(Machine, Y, (GetCore(Machine, Y) & NotDecrMask) | InDecr(X()));
      break;
    default:
      itab::What(IR);
  }
}

}  // namespace orvix::cpu
