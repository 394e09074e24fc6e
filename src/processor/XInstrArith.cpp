// Fixed-point add, subtract, multiply and divide on sign-magnitude numbers.
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/InstrTiming.h"
#include "processor/AccumOps.h"
#include "processor/XInstrArith.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;

void ShiftACMQRight2(TProcessorState& P) {
  TWord MQ = P.RegMQ >> 1;
  if (P.RegAC & LowBMask) MQ |= Bit1Mask;
  P.SetMQ(MQ);
  P.SetAC(P.RegAC >> 1);
}

void ShiftACMQLeft1(TProcessorState& P) {
  // The MQ is kept to its 36 bits: only the bit that reaches 2^35 moves on into the AC.
  P.SetMQ((P.RegMQ << 1) & WD36Mask);
  P.SetAC((P.RegAC << 1) + ((P.RegMQ & PBitMask) ? 1 : 0));
}

void Multiply(TProcessorState& P, int32_t N, TWord V) {
  const bool SQ = IsMinus(P.RegMQ);
  const bool SY = IsMinus(V);
  const TWord YM = V & WD35Mask;
  P.Cycles += MultiplyLCycles(N, YM);
  P.SetAC(0);
  TWord MQM = P.RegMQ & WD35Mask;
  if (YM == 0) {
    P.SetSB(false);
    MQM = 0;
  }
  do {
    if (MQM & LowBMask) AddSigned(P, YM);  // partial sums never touch the overflow indicator
    P.SetMQ(MQM);
    ShiftACMQRight2(P);
    MQM = P.RegMQ;
  } while (--N > 0);
  P.SetSB(SQ != SY);
  P.SetMQ(WithSign(MQM & WD35Mask, SQ != SY));
}

void Divide(TProcessorState& P, int32_t N, TWord V) {
  const bool SA = P.SgnAC;
  const bool SY = IsMinus(V);
  const TWord YM = V & WD35Mask;
  const bool Check = YM <= P.RegAC;
  P.Cycles += DivideLCycles(N, Check);
  if (Check) {  // the quotient would not fit: divide check, nothing changes
    P.DvcInd = true;
    return;
  }
  for (; N > 0; --N) {
    P.SetSB(false);
    ShiftACMQLeft1(P);
    if (YM <= P.RegAC) {
      AddToAC(P, YM | PBitMask);
      P.SetMQ(P.RegMQ | LowBMask);
    }
  }
  P.SetSB(SA);  // the remainder keeps the dividend's sign
  P.SetMQ(WithSign(P.RegMQ & WD35Mask, SY != SA));
}

void IxAddSub(TMachine& M, TInstruction& IR) { AddSubOp(M, IR.ExRef, IR, GetCore(M, M.Proc.AddrFld)); }

namespace {

// MPR and RND: the magnitude goes up by one when MQ bit 1 is on.
inline void RoundByMQ(TProcessorState& P) {
  if (P.RegMQ & Bit1Mask) P.SetAC((P.RegAC + 1) & WD37Mask);
}

// The count of VLM, VDH and VDP: bits 12-17 of the instruction word.
inline int32_t VariableCount(const TProcessorState& P) { return static_cast<int32_t>((P.StorReg & VLACMask) >> DecrShft); }

// DVH and VDH halt on the divide check indicator, whoever turned it on.
inline void HaltOnDivideCheck(TMachine& M) {
  if (M.Proc.DvcInd) SetStopPending(M, "Divide Check");
}

}  // namespace

void IxMulDiv(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TWord Y = GetCore(M, P.AddrFld);
  switch (IR.ExRef) {
    case 1:  // MPY
      Multiply(P, 35, Y);
      break;
    case 2:  // MPR
      Multiply(P, 35, Y);
      RoundByMQ(P);
      break;
    case 3:  // RND
      RoundByMQ(P);
      break;
    case 4:  // VLM
      if (const int32_t C = VariableCount(P)) Multiply(P, C, Y);
      break;
    case 5:  // DVH
      Divide(P, 35, Y);
      HaltOnDivideCheck(M);
      break;
    case 6:  // DVP
      Divide(P, 35, Y);
      break;
    case 7:  // VDH
      if (const int32_t C = VariableCount(P)) Divide(P, C, Y);
      HaltOnDivideCheck(M);
      break;
    case 8:  // VDP
      if (const int32_t C = VariableCount(P)) Divide(P, C, Y);
      break;
    default:
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
