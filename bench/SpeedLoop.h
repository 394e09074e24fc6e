// The processor speed loop shared by the benchmarks: placed in core at octal
// 100, it executes 65,536,002 instructions and leaves 32767000 in the AC.
//
//   100  AXT 1000,2
//   101  AXT 32767,1
//   102  ADD 300
//   103  TIX 102,1,1
//   104  TIX 101,2,1
//   105  HPR
//   300  1
#pragma once
#include "processor/FCoreView.h"
#include "support/TestMachine.h"

namespace orvix::bench {

constexpr int64_t SpeedLoopInstructions = 65536002;
constexpr TWord SpeedLoopSum = 32767000;

constexpr TWord Word(int Op, TAddr Y, int Tag = 0, TAddr Decr = 0) {
  return (TWord(Op) << 24) | (TWord(Decr) << 18) | (TWord(Tag) << 15) | Y;
}
constexpr TWord TIX(TAddr Y, int Tag, TAddr Decr) {
  return (TWord(2) << 33) | (TWord(Decr) << 18) | (TWord(Tag) << 15) | Y;
}

inline void PlaceSpeedLoop() {
  const TWord Program[] = {Word(0774, 1000, 2), Word(0774, 32767, 1), Word(0400, 0300),
                           TIX(0102, 1, 1),     TIX(0101, 2, 1),      Word(0420, 0)};
  for (int I = 0; I < 6; ++I) core::Core[0100 + I] = Program[I];
  core::Core[0300] = 1;
}

}  // namespace orvix::bench
