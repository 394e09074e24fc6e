// Floating point: unpacking and packing, characteristic spills and the
// floating-point trap, normalization and rounding.
#include "processor/XInstrFloatPnt.h"

#include <algorithm>
#include <bit>

#include "processor/FCoreView.h"
#include "processor/XCPU.h"

namespace orvix::flt {

void ResetFloatState() {
  SignAC = SignMQ = SignSR = SignSI = false;
  CharAC = PrevCharAC = CharMQ = CharSR = CharSI = 0;
  FracAC = FracMQ = FracSR = FracSI = 0;
  FracRV = 0;
  FPTrap = false;
  FPTrapFlags = 0;
  Dividing = false;
}

void UnpackWord(TWord W, bool& Sign, int32_t& Char, int64_t& Frac) {
  Sign = (W & SignMask) != 0;
  Char = static_cast<int32_t>((W & CharMask) >> CharShft);
  Frac = W & FracMask;
}

void UnpackRegisters() {
  SignAC = cpu::SgnAC;
  CharAC = PrevCharAC = static_cast<int32_t>((cpu::RegAC >> CharShft) & 01777);
  FracAC = cpu::RegAC & FracMask;
  UnpackWord(cpu::RegMQ, SignMQ, CharMQ, FracMQ);
  FPTrap = false;
  FPTrapFlags = 0;
  Dividing = false;
}

TWord PackWord(bool Sign, int32_t Char, int64_t Frac) {
  return (Sign ? SignMask : 0) | (TWord(Char & 0377) << CharShft) | Frac;
}

// Bits of the characteristic above 8 land in P and Q.
void PackRegisters() {
  cpu::SetAC((TWord(CharAC & 01777) << CharShft) | FracAC);
  cpu::SetSB(SignAC);
  cpu::SetMQ(PackWord(SignMQ, CharMQ, FracMQ));
}

void SetFPTrap(int32_t F) {
  if (cpu::FTrpMode) {
    FPTrapFlags |= F | (Dividing ? 8 : 0);
    FPTrap = true;
  } else if (F & 2) {
    cpu::OvfInd = true;
  } else {
    cpu::MQOInd = true;
  }
}

void SpillCheck() {
  if (CharAC == 0) {
    CharMQ = 0;
  } else {
    if (CharAC < 0)
      SetFPTrap(2);  // AC underflow
    else if ((PrevCharAC & 01400) == 0 && (CharAC & 0400) != 0)
      SetFPTrap(6);  // AC overflow
    if (CharMQ > 0377) SetFPTrap(5);  // MQ overflow
    if (CharMQ < 0) SetFPTrap(1);     // MQ underflow
  }
  CharAC &= 01777;
  CharMQ &= 0377;
}

// Location 0 receives the return address with the spill code in bits 13-17;
// the program continues at location 8.
void FloatingPointTrap() {
  core::SetCore(0, cpu::InstCtr | (TWord(FPTrapFlags) << 18));
  cpu::SetIC(8, TCFPSP);
}

void DoNormalize() {
  if (FracRV == 0) {
    CharAC = 0;
    FracAC = 0;
    return;
  }
  // Places to shift left until the leading bit (2^53) is set, at most 60.
  const int N = std::clamp(std::countl_zero(uint64_t(FracRV)) - 10, 0, 60);
  FracRV <<= N;
  CharAC -= N;
  CharMQ = CharAC - 27;
}

void OneBitNormalize() {
  Dividing = false;
  SpillCheck();
  if (FPTrap) return;
  if ((FracRV & RVMSBit) == 0) {
    FracRV = int64_t(uint64_t(FracRV) << 1);
    --CharAC;
    --CharMQ;
  }
  if ((FracRV & RVMSMask) == 0) CharAC = 0;
  CharMQ = CharAC == 0 ? 0 : CharAC - 27;
  SpillCheck();
}

void DoFRound() {
  if ((FracMQ & (int64_t(1) << 26)) == 0) return;
  ++FracAC;
  if (FracAC & (int64_t(1) << 27)) {
    FracAC >>= 1;
    ++CharAC;
    SpillCheck();
  }
}

}  // namespace orvix::flt
