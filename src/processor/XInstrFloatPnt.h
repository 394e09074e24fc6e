// Floating-point instructions: the unpacked operands, the 54-bit intermediate
// fraction and the operations that single and double precision share.
//
// A floating-point word is a sign, an excess-128 characteristic in bits 1-8
// and a 27-bit fraction in bits 9-35. Each instruction unpacks the
// accumulator, the MQ and its storage operand(s) into those three parts,
// works on the parts and packs them back, taking the floating-point trap
// when a characteristic spilled in floating trap mode.
#pragma once
#include <cstdint>

#include "processor/UCPUDefs.h"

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

// The unpacked operands. CharAC is unpacked with Q and P (10 bits), so a
// characteristic that overflowed earlier reads as 256 or more.
inline bool SignAC = false, SignMQ = false, SignSR = false, SignSI = false;
inline int32_t CharAC = 0, PrevCharAC = 0, CharMQ = 0, CharSR = 0, CharSI = 0;
inline int64_t FracAC = 0, FracMQ = 0, FracSR = 0, FracSI = 0;
inline int64_t FracRV = 0;

// Spill state of the instruction: FPTrap when a spill is to trap, the spill
// code (1 MQ, 2 AC, 4 overflow, 8 during a divide, 16 odd double address).
inline bool FPTrap = false;
inline int32_t FPTrapFlags = 0;
inline bool Dividing = false;

void ResetFloatState();  // every variable of this unit to its start-up value

// Unpacking and packing of the registers and of storage words.
void UnpackRegisters();  // AC and MQ; clears the spill state
void PackRegisters();  // AC and MQ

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
void ExchangeParts(bool& SA, int32_t& CA, int64_t& FA, bool& SB, int32_t& CB, int64_t& FB);

void SetFPTrap(int32_t F);

// Tests the characteristics for a spill, then cuts CharAC to 10 bits and
// CharMQ to 8.
inline void SpillCheck() {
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

// The high and low 27 bits of FracRV into the AC and MQ fractions.
inline void SplitRV() {
  FracAC = (FracRV & RVMSMask) >> 27;
  FracMQ = FracRV & RVLSMask;
}

}  // namespace orvix::flt
