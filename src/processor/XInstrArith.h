// The add and load family's work on its operand, shared by its routine
// (IxAddSub) and the run loop's fast path, which does it in the loop.
#pragma once
#include "processor/AccumOps.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"

namespace orvix::cpu {

// The algebraic addition of a signed word to the accumulator, Q and P taking
// part in the sum. Returns whether an addition of like signs carried out of
// position 1 into P, which is what turns the overflow indicator on; a
// subtraction of magnitudes never carries.
inline bool AddSigned(TProcessorState& P, TWord V) {
  const bool SV = IsMinus(V);
  const TWord M = V & WD35Mask;
  const TWord A = P.RegAC & WD37Mask;
  TWord R;
  bool Carry = false;
  if (SV == P.SgnAC) {
    R = A + M;
    Carry = (A & WD35Mask) + M > WD35Mask;
  } else if (A > M) {
    R = A - M;
  } else {
    R = M - A;
    if (R != 0) P.SetSB(SV);  // an exact cancellation keeps the accumulator's sign
  }
  P.SetAC(R & WD37Mask);
  return Carry;
}

inline void AddToAC(TProcessorState& P, TWord V) {
  if (AddSigned(P, V)) NoteOverflow(P);
}

// CLA (subcode 1), CAL, CLS, ADD, ADM, SUB, SBM and ACL (8) of entry IR on
// the operand Y.
[[gnu::always_inline]] inline void AddSubOp(TMachine& M, uint8_t Sub, const itab::TInstruction& IR, TWord Y) {
  TProcessorState& P = M.Proc;
  switch (Sub) {
    case 1:  // CLA
      LoadAC(P, Y, IsMinus(Y));
      break;
    case 2:  // CAL
      P.SetAS(Y & WD36Mask, SA0);
      break;
    case 3:  // CLS
      LoadAC(P, Y, !IsMinus(Y));
      break;
    case 4:  // ADD
      AddToAC(P, Y);
      break;
    case 5:  // ADM
      AddToAC(P, Y & WD35Mask);
      break;
    case 6:  // SUB
      AddToAC(P, Y ^ PBitMask);
      break;
    case 7:  // SBM
      AddToAC(P, Y | PBitMask);
      break;
    case 8: {  // ACL: P,1-35 take the logical sum with the carry out of P added back in
      TWord S = (P.RegAC & WD36Mask) + Y;
      if (S & QBitMask) S += 1;
      P.SetAC((P.RegAC & ~WD36Mask) | (S & WD36Mask));
      break;
    }
    default:
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
