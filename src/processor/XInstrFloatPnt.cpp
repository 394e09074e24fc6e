// Floating point: unpacking and packing, characteristic spills and the
// floating-point trap, normalization and rounding.
#include "processor/XInstrFloatPnt.h"

#include <algorithm>
#include <bit>
#include <utility>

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

void UnpackRegisters() {
  SignAC = cpu::SgnAC;
  CharAC = PrevCharAC = static_cast<int32_t>((cpu::RegAC >> CharShft) & 01777);
  FracAC = cpu::RegAC & FracMask;
  UnpackWord(cpu::RegMQ, SignMQ, CharMQ, FracMQ);
  FPTrap = false;
  FPTrapFlags = 0;
  Dividing = false;
}

// Bits of the characteristic above 8 land in P and Q.
void PackRegisters() {
  cpu::SetAC((TWord(CharAC & 01777) << CharShft) | FracAC);
  cpu::SetSB(SignAC);
  cpu::SetMQ(PackWord(SignMQ, CharMQ, FracMQ));
}

void ExchangeParts(bool& SA, int32_t& CA, int64_t& FA, bool& SB, int32_t& CB, int64_t& FB) {
  std::swap(SA, SB);
  const int32_t C = CB;
  CB = CA & 0377;
  CA = C;
  std::swap(FA, FB);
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
