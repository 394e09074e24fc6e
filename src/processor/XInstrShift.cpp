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
void ShiftACLeft(int N) {
  TWord AC = RegAC;
  for (int I = 0; I < N; ++I) {
    AC = (AC << 1) & WD37Mask;
    if (AC & PBitMask) NoteOverflow();
  }
  SetAC(AC);
}

// ARS: Q,P,1-35 right.
void ShiftACRight(int N) { SetAC(N < 64 ? (RegAC & WD37Mask) >> N : 0); }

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
void LongLeft(int N) {
  const bool SQ = IsMinus(RegMQ);
  TWord MQ = RegMQ & WD35Mask;
  TWord AC = RegAC & WD37Mask;
  if (ShiftPairLeft(AC, MQ, N, Bit1Mask)) NoteOverflow();
  SetMQ(WithSign(MQ, SQ));
  SetAS(AC, SignArg(SQ));
}

// LRS: AC into the MQ magnitude; the MQ takes the AC's sign.
void LongRight(int N) {
  TWord MQ = RegMQ & WD35Mask;
  TWord AC = RegAC & WD37Mask;
  ShiftPairRight(AC, MQ, N, Bit1Mask);
  SetMQ(WithSign(MQ, SgnAC));
  SetAC(AC);
}

// LGL: the MQ as a whole word into Q,P,1-35; overflow is not marked for the trace.
void LogicalLeft(int N) {
  TWord MQ = RegMQ & WD36Mask;
  TWord AC = RegAC & WD37Mask;
  if (ShiftPairLeft(AC, MQ, N, PBitMask)) OvfInd = true;
  SetAC(AC);
  SetMQ(MQ);
}

// LGR: Q,P,1-35 into the MQ as a whole word.
void LogicalRight(int N) {
  TWord MQ = RegMQ & WD36Mask;
  TWord AC = RegAC & WD37Mask;
  ShiftPairRight(AC, MQ, N, PBitMask);
  SetAC(AC);
  SetMQ(MQ);
}

// RQL: the MQ rotated as a 36-bit word.
void RotateMQLeft(int N) {
  TWord MQ = RegMQ & WD36Mask;
  for (int I = 0; I < N; ++I) MQ = ((MQ << 1) & WD36Mask) | BitOf(MQ, PBitMask);
  SetMQ(MQ);
}

}  // namespace

void IxShiftR(TInstruction& IR) {
  const int N = AddrFld & 255;
  Cycles += ShiftLCycles(N);
  switch (IR.ExRef) {
    case 1:  // ALS
      if (N) ShiftACLeft(N);
      break;
    case 2:  // ARS
      if (N) ShiftACRight(N);
      break;
    case 3:  // LLS: also a count of 0 moves the MQ's sign into the AC
      LongLeft(N);
      break;
    case 4:  // LRS: also a count of 0 moves the AC's sign into the MQ
      LongRight(N);
      break;
    case 5:  // LGL
      if (N) LogicalLeft(N);
      break;
    case 6:  // LGR
      if (N) LogicalRight(N);
      break;
    case 7:  // RQL
      if (N) RotateMQLeft(N);
      break;
    default:
      itab::What(IR);
  }
}

}  // namespace orvix::cpu
