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
inline TWord TableWord(TWord B, TWord Ix) { return GetCore(Machine, static_cast<TAddr>((B & AddrMask) + Ix)); }

// One step of each instruction on the working AC and MQ; returns the table word read.
TWord StepCVR(TWord B, TWord& AC, TWord&) {  // low AC character replaced at the high end
  const TWord W = TableWord(B, AC & 63);
  AC = (AC >> 6) | (W & CharMask);
  return W;
}

TWord StepCRQ(TWord B, TWord&, TWord& MQ) {  // high MQ character replaced at the low end
  const TWord W = TableWord(B, HighChar(MQ));
  MQ = ((MQ << 6) & WD36Mask) | HighChar(W);
  return W;
}

TWord StepCAQ(TWord B, TWord& AC, TWord& MQ) {  // MQ rotated a character, table word added
  const TWord C = HighChar(MQ);
  const TWord W = TableWord(B, C);
  MQ = ((MQ << 6) & WD36Mask) | C;
  AC += W;
  return W;
}

}  // namespace

void IxConvrt(TInstruction& IR) {
  TWord (*Step)(TWord, TWord&, TWord&);
  switch (IR.ExRef) {
    case 1: Step = StepCVR; break;
    case 2: Step = StepCRQ; break;
    case 3: Step = StepCAQ; break;
    default: itab::What(IR);
  }
  const int N = DecrFld & 255;
  Cycles += ConvertLCycles(N);
  TWord B = AddrFld;
  TWord AC = RegAC & WD37Mask;
  TWord MQ = RegMQ & WD36Mask;
  for (int I = 0; I < N; ++I) B = Step(B, AC, MQ);
  if (TagsFld & 1) SetXR(1, static_cast<TAddr>(B & AddrMask));
  if (IR.ExRef != 2) SetAC(AC & WD37Mask);  // CVR, CAQ
  if (IR.ExRef != 1) SetMQ(MQ);             // CRQ, CAQ
}

}  // namespace orvix::cpu
