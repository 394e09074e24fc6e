// Floating-point addition, single and double precision: the operand with the
// smaller characteristic is shifted right against the other and the 54-bit
// fractions are added or subtracted. (Inline: the single and double families
// each have it in their own routine.)
#pragma once
#include "processor/XCPU.h"
#include "processor/XInstrFloatPnt.h"

namespace orvix::flt {

inline void TFloatParts::DoFAdd(bool Normalize, bool Double) {
  FracRV = 0;
  bool Exchanged = false;
  if (!Double) {
    if (CharSR < CharAC) {
      ExchangeParts(SignAC, CharAC, FracAC, SignSR, CharSR, FracSR);
      if (M.Proc.RegAC & PBitMask) SignSR = true;
    }
  } else if (CharSI < CharAC) {
    DblExchange();
    Exchanged = true;
  }
  SignMQ = SignAC;
  const int32_t SC = (Double ? CharSI : CharSR) - CharAC;
  FracRV = (FracAC << 27) | (Double ? FracMQ : 0);
  bool BigShift = false;
  if (SC < 0 || SC > 63) {
    FracRV = 0;
    BigShift = true;
  } else {
    FracRV >>= SC;
  }
  CharAC = Double ? CharSI : CharSR;
  const int64_t W = Double ? (FracSI << 27) | FracSR : FracSR << 27;
  // The sign of the storage side; in double precision the sign of its first
  // word, which also carries the sign of the number.
  const bool SignOp = Double ? SignSI : SignSR;
  if (SignAC == SignOp) {
    FracRV += W;
    if (FracRV & RVOvfBit) {
      FracRV >>= 1;
      ++CharAC;
      SpillCheck();
    }
  } else {
    FracRV -= W;
    if (FracRV < 0) {
      if (BigShift && SignSI) {
        if (Exchanged) {
          SignSI = false;
          CharSI = 0;
          FracSI = 0;
        } else {
          FracSI = FracAC;
        }
      }
      FracRV = -FracRV;
      SignAC = SignMQ = SignOp;
    }
  }
  if (Normalize)
    DoNormalize();
  else
    CharMQ = CharAC - 27;
  SpillCheck();
  SplitRV();
}

}  // namespace orvix::flt
