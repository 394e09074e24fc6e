// Single-precision floating point: the instruction family with its multiply
// and divide.
#include "processor/InstrTiming.h"
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"
#include "processor/XInstrFloatAdd.h"
#include "processor/XInstrFloatPnt.h"

namespace orvix::flt {

inline void TFloatParts::DoFMult(bool Normalize, bool Double) {
  if (!Double) {
    CharAC = PrevCharAC = 0;
    FracAC = 0;
    SignAC = SignMQ != SignSR;
  }
  if (CharSR == 0 && FracSR == 0) {
    FracMQ = 0;
    CharMQ = 0;
    return;
  }
  FracRV = FracMQ * FracSR;
  CharAC = CharMQ + CharSR - 128;
  if (Normalize) {
    if ((FracRV & RVMSBit) == 0) {
      FracRV <<= 1;
      --CharAC;
    }
    if ((FracRV & RVMSMask) == 0) CharAC = 0;
    CharMQ = CharAC == 0 ? 0 : CharAC - 27;
  } else {
    CharMQ = CharAC - 27;
  }
  SignMQ = SignAC;
  SpillCheck();
  SplitRV();
}

// The quotient goes to the MQ, the remainder (with the dividend's sign) to the AC.
inline void TFloatParts::DoFDiv() {
  Dividing = true;
  CharMQ = 0;
  FracMQ = 0;
  SignMQ = SignAC != SignSR;
  if (2 * FracSR <= FracAC) {
    M.Proc.DvcInd = true;
    return;
  }
  if (FracAC == 0) {
    SignAC = false;
    CharAC = 0;
    return;
  }
  FracRV = FracAC << 27;
  if (FracAC >= FracSR) {
    FracRV >>= 1;
    ++CharAC;
    SpillCheck();
  }
  CharMQ = CharAC - CharSR + 128;
  FracMQ = FracRV / FracSR;
  FracAC = FracRV % FracSR;
  CharAC -= 27;
  SpillCheck();
}

}  // namespace orvix::flt

namespace orvix::cpu {

using flt::TFloatParts;
using flt::UnpackWord;

namespace {

// The additions FAD (subcode 1) to USM (8): how each takes its operand's sign,
// and whether it normalizes the sum.
enum TOperandSign { OSAsIs, OSInverted, OSPlus, OSMinus };
struct TAddition {
  TOperandSign Sign;
  bool Normalize;
};
constexpr TAddition Additions[9] = {
    {},
    {OSAsIs, true},      // FAD
    {OSPlus, true},      // FAM
    {OSAsIs, false},     // UFA
    {OSInverted, true},  // FSB
    {OSPlus, false},     // UAM
    {OSMinus, true},     // FSM
    {OSInverted, false}, // UFS
    {OSMinus, false},    // USM
};

void Addition(TFloatParts& F, const TAddition& A) {
  switch (A.Sign) {
    case OSAsIs:
      break;
    case OSInverted:
      F.SignSR = !F.SignSR;
      break;
    case OSPlus:
      F.SignSR = false;
      break;
    case OSMinus:
      F.SignSR = true;
      break;
  }
  F.DoFAdd(A.Normalize, false);
}

// One instruction of the family on the storage word Y: the operands
// unpacked, Op worked on them, the registers packed and the trap taken. Each
// operation has a function of its own, which keeps its parts in registers.
template <typename TOp>
[[gnu::noinline]] void Single(TMachine& M, TWord Y, TOp Op) {
  TFloatParts F(M);
  F.LoadKept();
  F.UnpackRegisters();
  UnpackWord(Y, F.SignSR, F.CharSR, F.FracSR);
  Op(F);
  F.PackRegisters();
  F.Keep();
  if (F.FPTrap) F.FloatingPointTrap();
}

}  // namespace

void FloatS(TMachine& M, const TInstruction& IR, TWord Y) {
  M.Proc.Cycles += IR.FloatL[M.Proc.CPUType == 7094];
  switch (IR.ExRef) {
    case 1:  // FAD, FAM, UFA, FSB, UAM, FSM, UFS, USM
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      return Single(M, Y, [&IR](TFloatParts& F) { Addition(F, Additions[IR.ExRef]); });
    case 9:  // FRN
      return Single(M, Y, [](TFloatParts& F) { F.DoFRound(); });
    case 10:  // FMP
      return Single(M, Y, [](TFloatParts& F) { F.DoFMult(true, false); });
    case 11:  // UFM
      return Single(M, Y, [](TFloatParts& F) { F.DoFMult(false, false); });
    case 13:  // FDP
      return Single(M, Y, [](TFloatParts& F) { F.DoFDiv(); });
    default: {  // FDH
      itab::What(M, IR);
    }
  }
}

void IxFloatS(TMachine& M, TInstruction& IR) { FloatS(M, IR, core::GetCore(M, M.Proc.AddrFld)); }

}  // namespace orvix::cpu
