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
inline void LoadX(TProcessorState& P, TAddr V) { P.SetXR(P.TagsFld, V); }
// The value of the selected register(s).
inline TAddr X(const TProcessorState& P) { return P.GetXR(P.TagsFld); }

// Index-register loads do nothing at all when the tag is 0.
inline bool LoadsX(uint8_t Sub) { return (Sub >= 7 && Sub <= 14) || Sub == 17 || Sub == 18; }

}  // namespace

void IxIdxReg(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const uint8_t Sub = IR.ExRef;
  if (P.TagsFld == 0 && LoadsX(Sub)) return;
  const TAddr Y = P.AddrFld;
  switch (Sub) {
    case 1:  // EMTM
      P.MTagMode = true;
      break;
    case 2:  // LMTM
      P.MTagMode = false;
      break;
    case 3:  // PCA
      P.SetAS(Comp(X(P)), SA0);
      break;
    case 4:  // PCD
      P.SetAS(InDecr(Comp(X(P))), SA0);
      break;
    case 5:  // SCA
      SetCore(M, Y, (GetCore(M, Y) & NotAddrMask) | Comp(X(P)));
      break;
    case 6:  // SCD
      SetCore(M, Y, (GetCore(M, Y) & NotDecrMask) | InDecr(Comp(X(P))));
      break;
    case 7:  // LXA
      LoadX(P, AddrPart(GetCore(M, Y)));
      break;
    case 8:  // LAC
      LoadX(P, Comp(AddrPart(GetCore(M, Y))));
      break;
    case 9:  // LXD
      LoadX(P, DecrPart(GetCore(M, Y)));
      break;
    case 10:  // LDC
      LoadX(P, Comp(DecrPart(GetCore(M, Y))));
      break;
    case 11:  // AXT
      LoadX(P, Y);
      break;
    case 12:  // AXC
      LoadX(P, Comp(Y));
      break;
    case 13:  // PAX
      LoadX(P, AddrPart(P.RegAC));
      break;
    case 14:  // PAC
      LoadX(P, Comp(AddrPart(P.RegAC)));
      break;
    case 15:  // PXA
      P.SetAS(X(P), SA0);
      break;
    case 16:  // PXD
      P.SetAS(InDecr(X(P)), SA0);
      break;
    case 17:  // PDX
      LoadX(P, DecrPart(P.RegAC));
      break;
    case 18:  // PDC
      LoadX(P, Comp(DecrPart(P.RegAC)));
      break;
    case 19:  // SXA
      SetCore(M, Y, (GetCore(M, Y) & NotAddrMask) | X(P));
      break;
    case 20:  // SXD
      SetCore(M, Y, (GetCore(M, Y) & NotDecrMask) | InDecr(X(P)));
      break;
    default:
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
