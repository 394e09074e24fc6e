// Floating-point instructions: the unpacked operands, the 54-bit intermediate
// fraction and the operations that single and double precision share.
//
// A floating-point word is a sign, an excess-128 characteristic in bits 1-8
// and a 27-bit fraction in bits 9-35. Each instruction unpacks the
// accumulator, the MQ and its storage operand(s) into those three parts,
// works on the parts and packs them back, taking the floating-point trap
// when a characteristic spilled in floating trap mode.
//
// The parts are the fields of TFloatParts, and the unit's operations are its
// member functions. Each instruction works on parts of its own, which the
// compiler keeps in registers (the operations it runs are inline). Of the
// parts only the first word of a double operand outlives an instruction
// (single-precision addition reads its sign, and may leave the AC fraction in
// it): that is kept in the machine's FloatKept (SignSI, CharSI, FracSI). Every
// other part is unpacked afresh, or set before it is read, by each
// instruction.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "machine/Machine.h"
#include "processor/FCoreView.h"
#include "processor/UCPUDefs.h"
#include "processor/XCPU.h"

namespace orvix::flt {

constexpr TWord SignMask = 0400000000000;
constexpr TWord CharMask = 0377000000000;
constexpr TWord FracMask = 0000777777777;
constexpr int CharShft = 27;

// The 54-bit intermediate fraction.
constexpr int64_t RVOvfBit = int64_t(1) << 54;  // carry out
constexpr int64_t RVMSBit = int64_t(1) << 53;   // leading bit
constexpr int64_t RVMSMask = 0777777777000000000;
constexpr int64_t RVLSMask = 0777777777;

// The unpacked operands and the spill state of an instruction of machine M.
struct TFloatParts {
  explicit TFloatParts(TMachine& Mach) : M(Mach) {}

  TMachine& M;  // the machine whose registers and kept operand they are
  // CharAC is unpacked with Q and P (10 bits), so a characteristic that
  // overflowed earlier reads as 256 or more.
  bool SignAC = false, SignMQ = false, SignSR = false, SignSI = false;
  int32_t CharAC = 0, PrevCharAC = 0, CharMQ = 0, CharSR = 0, CharSI = 0;
  int64_t FracAC = 0, FracMQ = 0, FracSR = 0, FracSI = 0;
  int64_t FracRV = 0;  // the 54-bit intermediate fraction
  // Spill state of the instruction: FPTrap when a spill is to trap, the
  // spill code (1 MQ, 2 AC, 4 overflow, 8 during a divide, 16 odd double
  // address).
  bool FPTrap = false;
  int32_t FPTrapFlags = 0;
  bool Dividing = false;

  void UnpackRegisters();  // AC and MQ; clears the spill state
  void PackRegisters();    // AC and MQ
  void SetFPTrap(int32_t F);
  void SpillCheck();
  void FloatingPointTrap();
  void DoNormalize();
  void OneBitNormalize();
  void DoFRound();
  void DblExchange();
  void DoFAdd(bool Normalize, bool Double);
  void DoFMult(bool Normalize, bool Double);
  void DoDFMult(bool Normalize);
  void DoFDiv();
  void DoDFDiv();
  void LoadKept();  // the SI parts from the machine's kept operand
  void Keep();      // the SI parts into the machine's kept operand
  // The high and low 27 bits of FracRV into the AC and MQ fractions.
  void SplitRV() {
    FracAC = (FracRV & RVMSMask) >> 27;
    FracMQ = FracRV & RVLSMask;
  }
};

// Unpacking and packing of storage words.
inline void UnpackWord(TWord W, bool& Sign, int32_t& Char, int64_t& Frac) {
  Sign = (W & SignMask) != 0;
  Char = static_cast<int32_t>((W & CharMask) >> CharShft);
  Frac = W & FracMask;
}

// A word with an 8-bit characteristic.
inline TWord PackWord(bool Sign, int32_t Char, int64_t Frac) {
  return (Sign ? SignMask : 0) | (TWord(Char & 0377) << CharShft) | Frac;
}

// Exchanges the parts of two operands; the characteristic that goes to the
// second operand keeps 8 bits.
inline void ExchangeParts(bool& SA, int32_t& CA, int64_t& FA, bool& SB, int32_t& CB, int64_t& FB) {
  std::swap(SA, SB);
  const int32_t C = CB;
  CB = CA & 0377;
  CA = C;
  std::swap(FA, FB);
}

// The operations every instruction runs are inline (below and in
// XInstrFloatAdd.h); the rest are in the family's files.

inline void TFloatParts::LoadKept() {
  SignSI = M.FloatKept.SignSI;
  CharSI = M.FloatKept.CharSI;
  FracSI = M.FloatKept.FracSI;
}

inline void TFloatParts::Keep() {
  M.FloatKept.SignSI = SignSI;
  M.FloatKept.CharSI = CharSI;
  M.FloatKept.FracSI = FracSI;
}

inline void TFloatParts::UnpackRegisters() {
  const cpu::TProcessorState& P = M.Proc;
  SignAC = P.SgnAC;
  CharAC = PrevCharAC = static_cast<int32_t>((P.RegAC >> CharShft) & 01777);
  FracAC = P.RegAC & FracMask;
  UnpackWord(P.RegMQ, SignMQ, CharMQ, FracMQ);
  FPTrap = false;
  FPTrapFlags = 0;
  Dividing = false;
}

// Bits of the characteristic above 8 land in P and Q.
inline void TFloatParts::PackRegisters() {
  M.Proc.SetAC((TWord(CharAC & 01777) << CharShft) | FracAC);
  M.Proc.SetSB(SignAC);
  M.Proc.SetMQ(PackWord(SignMQ, CharMQ, FracMQ));
}

// A spill with code F: taken as a trap in floating trap mode, else it turns
// the overflow indicator (an AC spill) or the MQ overflow indicator on.
inline void TFloatParts::SetFPTrap(int32_t F) {
  if (M.Proc.FTrpMode) {
    FPTrapFlags |= F | (Dividing ? 8 : 0);
    FPTrap = true;
  } else if (F & 2) {
    M.Proc.OvfInd = true;
  } else {
    M.Proc.MQOInd = true;
  }
}

// Tests the characteristics for a spill, then cuts CharAC to 10 bits and
// CharMQ to 8.
inline void TFloatParts::SpillCheck() {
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
inline void TFloatParts::FloatingPointTrap() {
  core::SetCore(M, 0, M.Proc.InstCtr | (TWord(FPTrapFlags) << 18));
  M.Proc.SetIC(8, TCFPSP);
}

// FracRV shifted left until its leading bit is set, the characteristics
// following; a zero fraction gives a zero AC.
inline void TFloatParts::DoNormalize() {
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

// Normalizes FracRV by at most one place, with spill tests before and after.
inline void TFloatParts::OneBitNormalize() {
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

// FRN: the AC rounded by the leading bit of the MQ fraction.
inline void TFloatParts::DoFRound() {
  if ((FracMQ & (int64_t(1) << 26)) == 0) return;
  ++FracAC;
  if (FracAC & (int64_t(1) << 27)) {
    FracAC >>= 1;
    ++CharAC;
    SpillCheck();
  }
}

}  // namespace orvix::flt
