// The convert instructions: six-bit characters translated through chained
// tables in core. Each step reads one table word at the current base plus a
// character; the word's address part is the base of the next step's table.
#include "processor/InstrTiming.h"
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;

namespace {

constexpr int CharShft = 30;  // the leftmost character, S,1-5, down to 0-63

// The leftmost character of a word.
inline TWord HighChar(TWord W) { return (W & CharMask) >> CharShft; }

// The table word for index Ix in the table whose base is the address part of B.
inline TWord TableWord(const TMachine& M, TWord B, TWord Ix) {
  return GetCore(M, static_cast<TAddr>((B & AddrMask) + Ix));
}

// One step of each instruction on the working AC and MQ; returns the table word read.
// CVR: the low AC character replaced at the high end.
TWord StepCVR(const TMachine& M, TWord B, TWord& AC, TWord&) {
  const TWord W = TableWord(M, B, AC & 63);
  AC = (AC >> 6) | (W & CharMask);
  return W;
}

// CRQ: the high MQ character replaced at the low end.
TWord StepCRQ(const TMachine& M, TWord B, TWord&, TWord& MQ) {
  const TWord W = TableWord(M, B, HighChar(MQ));
  MQ = ((MQ << 6) & WD36Mask) | HighChar(W);
  return W;
}

// CAQ: the MQ rotated a character, the table word added.
TWord StepCAQ(const TMachine& M, TWord B, TWord& AC, TWord& MQ) {
  const TWord C = HighChar(MQ);
  const TWord W = TableWord(M, B, C);
  MQ = ((MQ << 6) & WD36Mask) | C;
  AC += W;
  return W;
}

}  // namespace

void IxConvrt(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  TWord (*Step)(const TMachine&, TWord, TWord&, TWord&);
  switch (IR.ExRef) {
    case 1: Step = StepCVR; break;
    case 2: Step = StepCRQ; break;
    case 3: Step = StepCAQ; break;
    default: itab::What(M, IR);
  }
  const int N = P.DecrFld & 255;
  P.Cycles += ConvertLCycles(N);
  TWord B = P.AddrFld;
  TWord AC = P.RegAC & WD37Mask;
  TWord MQ = P.RegMQ & WD36Mask;
  for (int I = 0; I < N; ++I) B = Step(M, B, AC, MQ);
  if (P.TagsFld & 1) P.SetXR(1, static_cast<TAddr>(B & AddrMask));
  if (IR.ExRef != 2) P.SetAC(AC & WD37Mask);  // CVR, CAQ
  if (IR.ExRef != 1) P.SetMQ(MQ);             // CRQ, CAQ
}

}  // namespace orvix::cpu
