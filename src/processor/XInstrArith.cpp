// Fixed-point add, subtract, multiply and divide on sign-magnitude numbers.
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/InstrTiming.h"
#include "processor/AccumOps.h"
#include "processor/XInstrArith.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;

void ShiftACMQRight2() {
  TWord MQ = RegMQ >> 1;
  if (RegAC & LowBMask) MQ |= Bit1Mask;
  SetMQ(MQ);
  SetAC(RegAC >> 1);
}

void ShiftACMQLeft1() {
  // The MQ is kept to its 36 bits: only the bit that reaches 2^35 moves on into the AC.
  SetMQ((RegMQ << 1) & WD36Mask);
  SetAC((RegAC << 1) + ((RegMQ & PBitMask) ? 1 : 0));
}

void Multiply(int32_t N, TWord V) {
  const bool SQ = IsMinus(RegMQ);
  const bool SY = IsMinus(V);
  const TWord YM = V & WD35Mask;
  Cycles += MultiplyLCycles(N, YM);
  SetAC(0);
  TWord MQM = RegMQ & WD35Mask;
  if (YM == 0) {
    SetSB(false);
    MQM = 0;
  }
  do {
    if (MQM & LowBMask) AddSigned(YM);  // partial sums never touch the overflow indicator
    SetMQ(MQM);
    ShiftACMQRight2();
    MQM = RegMQ;
  } while (--N > 0);
  SetSB(SQ != SY);
  SetMQ(WithSign(MQM & WD35Mask, SQ != SY));
}

void Divide(int32_t N, TWord V) {
  const bool SA = SgnAC;
  const bool SY = IsMinus(V);
  const TWord YM = V & WD35Mask;
  const bool Check = YM <= RegAC;
  Cycles += DivideLCycles(N, Check);
  if (Check) {  // the quotient would not fit: divide check, nothing changes
    DvcInd = true;
    return;
  }
  for (; N > 0; --N) {
    SetSB(false);
    ShiftACMQLeft1();
    if (YM <= RegAC) {
      AddToAC(YM | PBitMask);
      SetMQ(RegMQ | LowBMask);
    }
  }
  SetSB(SA);  // the remainder keeps the dividend's sign
  SetMQ(WithSign(RegMQ & WD35Mask, SY != SA));
}

void IxAddSub(TMachine& M, TInstruction& IR) { AddSubOp(M, IR.ExRef, IR, GetCore(M, M.Proc.AddrFld)); }

namespace {

// MPR and RND: the magnitude goes up by one when MQ bit 1 is on.
inline void RoundByMQ() {
  if (RegMQ & Bit1Mask) SetAC((RegAC + 1) & WD37Mask);
}

// The count of VLM, VDH and VDP: bits 12-17 of the instruction word.
inline int32_t VariableCount() { return static_cast<int32_t>((StorReg & VLACMask) >> DecrShft); }

// DVH and VDH halt on the divide check indicator, whoever turned it on.
inline void HaltOnDivideCheck() {
  if (DvcInd) SetStopPending(Machine, "Divide Check");
}

}  // namespace

void IxMulDiv(TMachine& M, TInstruction& IR) {
  const TWord Y = GetCore(M, M.Proc.AddrFld);
  switch (IR.ExRef) {
    case 1:  // MPY
      Multiply(35, Y);
      break;
    case 2:  // MPR
      Multiply(35, Y);
      RoundByMQ();
      break;
    case 3:  // RND
      RoundByMQ();
      break;
    case 4:  // VLM
      if (const int32_t C = VariableCount()) Multiply(C, Y);
      break;
    case 5:  // DVH
      Divide(35, Y);
      HaltOnDivideCheck();
      break;
    case 6:  // DVP
      Divide(35, Y);
      break;
    case 7:  // VDH
      if (const int32_t C = VariableCount()) Divide(C, Y);
      HaltOnDivideCheck();
      break;
    case 8:  // VDP
      if (const int32_t C = VariableCount()) Divide(C, Y);
      break;
    default:
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
