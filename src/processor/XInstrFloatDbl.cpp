// Double-precision floating point: the instruction family with its load and
// store, multiply and divide. The operand is the word pair at an even address
// Y: the first word goes into the SI parts (and finally into the indicator
// register), the second into the SR parts.
#include <utility>

#include "processor/InstrTiming.h"
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"
#include "processor/XInstrFloatAdd.h"
#include "processor/XInstrFloatPnt.h"

namespace orvix::flt {

inline void TFloatParts::DblExchange() {
  ExchangeParts(SignAC, CharAC, FracAC, SignSI, CharSI, FracSI);
  std::swap(SignSR, SignMQ);
  std::swap(CharSR, CharMQ);
  std::swap(FracSR, FracMQ);
}

inline void TFloatParts::DoDFMult(bool Normalize) {
  SignAC = SignAC != SignSI;
  SignMQ = SignAC;
  if ((CharAC == 0 && FracAC == 0) || (CharSI == 0 && FracSI == 0) || (FracAC == 0 && FracSI == 0)) {
    CharAC = CharMQ = 0;
    FracAC = FracMQ = 0;
    return;
  }
  CharAC = CharAC + CharSI - 128;
  CharMQ = CharAC - 27;
  if ((FracAC == 0 && FracMQ == 0) || (FracSI == 0 && FracSR == 0)) {
    FracAC = FracMQ = 0;
    if (Normalize) {
      FracSI = 0;
    } else {
      CharAC = CharMQ = 0;
      if (FracSI == 0) CharSI = 0;
    }
    return;
  }
  // The partial products; the product of the two second words is dropped.
  const int64_t P = (FracMQ * FracSI) >> 27;
  const int64_t HighSI = FracSI;
  FracSI = P;
  FracRV = FracAC * HighSI + ((FracAC * FracSR) >> 27) + P;
  if (Normalize)
    OneBitNormalize();
  else
    SpillCheck();
  SplitRV();
}

// Divides AC,MQ by the pair in two steps: a first quotient by the first
// word, corrected for the second word, then a second quotient of the
// corrected remainder.
inline void TFloatParts::DoDFDiv() {
  Dividing = true;
  const bool SQ1 = SignAC != SignSI;
  if (2 * FracSI <= FracAC) {
    M.Proc.DvcInd = true;
    SignSI = false;
    CharSI = 0;
    FracSI = 0;
    return;
  }
  int64_t D = (FracAC << 27) | FracMQ;
  if (FracAC >= FracSI) {
    D >>= 1;
    ++CharAC;
    SpillCheck();
  }
  const int32_t CQ1 = CharAC - CharSI + 128;
  const int64_t Q1 = D / FracSI;
  const int64_t R = D % FracSI;
  const bool SR0 = SignAC;
  FracAC = (Q1 * FracSR) >> 27;
  SignAC = SQ1 != SignSI;
  FracAC = SignAC == SR0 ? R - FracAC : R + FracAC;
  if (FracAC < 0) {
    FracAC = -FracAC;
    SignAC = !SignAC;
  }
  SignMQ = SignAC;
  if (2 * FracSI <= FracAC) {
    M.Proc.DvcInd = true;
    CharAC = CharMQ = 0;
    FracMQ = 0;
    FPTrap = false;
    core::SetCore(M, 0, 0);
  } else {
    const int64_t Q2 = (FracAC << 27) / FracSI;
    const bool SQ2 = SignAC != SignSI;
    FracRV = (Q1 << 27) + (SQ1 == SQ2 ? Q2 : -Q2);
    SignAC = SignMQ = SQ1;
    CharAC = CQ1;
    CharMQ = CQ1 - 27;
    OneBitNormalize();
    SplitRV();
  }
  SignSI = SQ1;
  CharSI = CQ1;
  FracSI = Q1;
}

}  // namespace orvix::flt

namespace orvix::cpu {

using flt::PackWord;
using flt::SignMask;
using flt::TFloatParts;
using flt::UnpackWord;

namespace {

// DLD and DST: no packing follows and no trap is taken.
void DoubleLoadStore(TMachine& M, const TInstruction& IR, TAddr Y) {
  TProcessorState& P = M.Proc;
  if (IR.ExRef == 1) {  // DLD
    const TWord W = core::GetCore(M, Y);
    P.SetAC(W & WD35Mask);
    P.SetSB((W & SignMask) != 0);
    P.SetMQ(core::GetCore(M, Y | 1));
  } else {  // DST
    core::SetCore(M, Y, (P.RegAC & WD35Mask) | (P.SgnAC ? SignMask : 0));
    core::SetCore(M, Y + 1, P.RegMQ);
  }
}

void DoubleArith(TMachine& M, TFloatParts& F, const TInstruction& IR) {
  switch (IR.ExRef) {
    case 3:  // DFAD
      F.DoFAdd(true, true);
      break;
    case 4:  // DUFA
      F.DoFAdd(false, true);
      break;
    case 5:  // DFSB
      F.SignSI = !F.SignSI;
      F.DoFAdd(true, true);
      break;
    case 6:  // DUFS
      F.SignSI = !F.SignSI;
      F.DoFAdd(false, true);
      break;
    case 7:  // DFAM
      F.SignSI = false;
      F.DoFAdd(true, true);
      break;
    case 8:  // DUAM
      F.SignSI = false;
      F.DoFAdd(false, true);
      break;
    case 9:  // DFSM
      F.SignSI = true;
      F.DoFAdd(true, true);
      break;
    case 10:  // DUSM
      F.SignSI = true;
      F.DoFAdd(false, true);
      break;
    case 11:  // DFMP
      F.DoDFMult(true);
      break;
    case 12:  // DUFM
      F.DoDFMult(false);
      break;
    case 14:  // DFDP
      F.DoDFDiv();
      break;
    default:  // DFDH
      F.Keep();
      itab::What(M, IR);
  }
}

}  // namespace

void IxFloatD(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TAddr Y = P.AddrFld;
  P.Cycles += DoubleLCycles(P.CPUType, IR.ExRef);
  TFloatParts F(M);
  F.LoadKept();
  F.UnpackRegisters();
  if (Y & 1) F.SetFPTrap(16);
  if (IR.ExRef == 1 || IR.ExRef == 2) {
    DoubleLoadStore(M, IR, Y);
    return;
  }
  if (F.FPTrap) return;  // odd address in floating trap mode: nothing happens
  const TWord First = core::GetCore(M, Y);
  const TWord Second = core::GetCore(M, Y | 1);
  UnpackWord(First, F.SignSI, F.CharSI, F.FracSI);
  UnpackWord(Second, F.SignSR, F.CharSR, F.FracSR);
  DoubleArith(M, F, IR);
  F.PackRegisters();
  P.SetSI(PackWord(F.SignSI, F.CharSI, F.FracSI));
  F.Keep();
  if (F.FPTrap) F.FloatingPointTrap();
}

}  // namespace orvix::cpu
