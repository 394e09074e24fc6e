// Small accumulator operations shared by the fixed-point families: the sign
// of a storage word, the accumulator loaded from or taken as a storage word,
// and the overflow indicator turned on.
#pragma once
#include "processor/UCPUDefs.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

// The sign of a storage word (true = minus).
inline bool IsMinus(TWord W) { return (W & PBitMask) != 0; }

// The SetAS argument for a sign.
inline TACSign SignArg(bool Minus) { return Minus ? SA1 : SA0; }

// A 35-bit magnitude with a sign, as a storage word.
inline TWord WithSign(TWord M, bool Minus) { return M | (Minus ? PBitMask : 0); }

// The accumulator as a storage word: its bits 1-35 with its sign (P and Q left out).
inline TWord ACWord(const TProcessorState& P) { return WithSign(P.RegAC & WD35Mask, P.SgnAC); }

// The accumulator := magnitude of W (Q and P cleared) with the given sign.
inline void LoadAC(TProcessorState& P, TWord W, bool Minus) { P.SetAS(W & WD35Mask, SignArg(Minus)); }

// An addition or shift reached P: the overflow indicator comes on (marked for the trace).
inline void NoteOverflow(TProcessorState& P) {
  P.OvfInd = true;
  P.IndTrcFlg = true;
}

}  // namespace orvix::cpu
