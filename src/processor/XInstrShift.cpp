// Accumulator and MQ shifts. Every shift moves its bits one place per step,
// as the machine does, so the overflow tests see each intermediate value.
#include "processor/InstrTiming.h"
#include "processor/AccumOps.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

namespace {

// A bit of V as 0 or 1.
inline TWord BitOf(TWord V, TWord Mask) { return (V & Mask) ? 1 : 0; }

// ALS: Q,P,1-35 left; bits pass through P into Q and are lost beyond Q.
void ShiftACLeft(TProcessorState& P, int N) {
  TWord AC = P.RegAC;
  for (int I = 0; I < N; ++I) {
    AC = (AC << 1) & WD37Mask;
    if (AC & PBitMask) NoteOverflow(P);
  }
  P.SetAC(AC);
}

// ARS: Q,P,1-35 right.
void ShiftACRight(TProcessorState& P, int N) { P.SetAC(N < 64 ? (P.RegAC & WD37Mask) >> N : 0); }

// AC (Q,P,1-35) and MQ shifted left N places as one register. Top is the
// MQ's leftmost bit, which enters AC bit 35 (bit 1 for the MQ's magnitude,
// the sign position for the whole word). True when P took a 1 on some step.
bool ShiftPairLeft(TWord& AC, TWord& MQ, int N, TWord Top) {
  const TWord Width = (Top << 1) - 1;
  bool Ovf = false;
  for (int I = 0; I < N; ++I) {
    AC = ((AC << 1) | BitOf(MQ, Top)) & WD37Mask;
    MQ = (MQ << 1) & Width;
    if (AC & PBitMask) Ovf = true;
  }
  return Ovf;
}

// AC and MQ shifted right N places as one register, AC bit 35 entering the MQ at Top.
void ShiftPairRight(TWord& AC, TWord& MQ, int N, TWord Top) {
  for (int I = 0; I < N; ++I) {
    MQ = (MQ >> 1) | (BitOf(AC, LowBMask) ? Top : 0);
    AC >>= 1;
  }
}

// LLS: MQ magnitude into the AC; both take the MQ's sign.
void LongLeft(TProcessorState& P, int N) {
  const bool SQ = IsMinus(P.RegMQ);
  TWord MQ = P.RegMQ & WD35Mask;
  TWord AC = P.RegAC & WD37Mask;
  if (ShiftPairLeft(AC, MQ, N, Bit1Mask)) NoteOverflow(P);
  P.SetMQ(WithSign(MQ, SQ));
  P.SetAS(AC, SignArg(SQ));
}

// LRS: AC into the MQ magnitude; the MQ takes the AC's sign.
void LongRight(TProcessorState& P, int N) {
  TWord MQ = P.RegMQ & WD35Mask;
  TWord AC = P.RegAC & WD37Mask;
  ShiftPairRight(AC, MQ, N, Bit1Mask);
  P.SetMQ(WithSign(MQ, P.SgnAC));
  P.SetAC(AC);
}

// LGL: the MQ as a whole word into Q,P,1-35; overflow is not marked for the trace.
void LogicalLeft(TProcessorState& P, int N) {
  TWord MQ = P.RegMQ & WD36Mask;
  TWord AC = P.RegAC & WD37Mask;
  if (ShiftPairLeft(AC, MQ, N, PBitMask)) P.OvfInd = true;
  P.SetAC(AC);
  P.SetMQ(MQ);
}

// LGR: Q,P,1-35 into the MQ as a whole word.
void LogicalRight(TProcessorState& P, int N) {
  TWord MQ = P.RegMQ & WD36Mask;
  TWord AC = P.RegAC & WD37Mask;
  ShiftPairRight(AC, MQ, N, PBitMask);
  P.SetAC(AC);
  P.SetMQ(MQ);
}

// RQL: the MQ rotated as a 36-bit word.
void RotateMQLeft(TProcessorState& P, int N) {
  TWord MQ = P.RegMQ & WD36Mask;
  for (int I = 0; I < N; ++I) MQ = ((MQ << 1) & WD36Mask) | BitOf(MQ, PBitMask);
  P.SetMQ(MQ);
}

}  // namespace

void IxShiftR(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const int N = P.AddrFld & 255;
  P.Cycles += ShiftLCycles(N);
  switch (IR.ExRef) {
    case 1:  // ALS
      if (N) ShiftACLeft(P, N);
      break;
    case 2:  // ARS
      if (N) ShiftACRight(P, N);
      break;
    case 3:  // LLS: also a count of 0 moves the MQ's sign into the AC
      LongLeft(P, N);
      break;
    case 4:  // LRS: also a count of 0 moves the AC's sign into the MQ
      LongRight(P, N);
      break;
    case 5:  // LGL
      if (N) LogicalLeft(P, N);
      break;
    case 6:  // LGR
      if (N) LogicalRight(P, N);
      break;
    case 7:  // RQL
      if (N) RotateMQLeft(P, N);
      break;
    default:
      itab::What(M, IR);
  }
}

}  // namespace orvix::cpu
