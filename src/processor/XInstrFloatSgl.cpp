// Single-precision floating point: the instruction family with its multiply
// and divide.
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"
#include "processor/XInstrFloatPnt.h"

namespace orvix::flt {

void DoFMult(bool Normalize, bool Double) {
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
void DoFDiv() {
  Dividing = true;
  CharMQ = 0;
  FracMQ = 0;
  SignMQ = SignAC != SignSR;
  if (2 * FracSR <= FracAC) {
    cpu::DvcInd = true;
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

using namespace orvix::flt;

void IxFloatS(TInstruction& IR) {
  UnpackRegisters();
  UnpackWord(core::GetCore(AddrFld), SignSR, CharSR, FracSR);
  switch (IR.ExRef) {
    case 1:  // FAD
      DoFAdd(true, false);
      break;
    case 2:  // FAM
      SignSR = false;
      DoFAdd(true, false);
      break;
    case 3:  // UFA
      DoFAdd(false, false);
      break;
    case 4:  // FSB
      SignSR = !SignSR;
      DoFAdd(true, false);
      break;
    case 5:  // UAM
      SignSR = false;
      DoFAdd(false, false);
      break;
    case 6:  // FSM
      SignSR = true;
      DoFAdd(true, false);
      break;
    case 7:  // UFS
      SignSR = !SignSR;
      DoFAdd(false, false);
      break;
    case 8:  // USM
      SignSR = true;
      DoFAdd(false, false);
      break;
    case 9:  // FRN
      DoFRound();
      break;
    case 10:  // FMP
      DoFMult(true, false);
      break;
    case 11:  // UFM
      DoFMult(false, false);
      break;
    case 13:  // FDP
      DoFDiv();
      break;
    default:  // FDH
      itab::What(IR);
  }
  PackRegisters();
  if (FPTrap) FloatingPointTrap();
}

}  // namespace orvix::cpu
