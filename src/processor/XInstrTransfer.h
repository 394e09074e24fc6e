// The index transfers' work, shared by the transfer family's routine
// (IxTTMXfr) and the run loop's fast path, which does them in the loop.
#pragma once
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

// TXI (subcode 13), TXH (14), TXL (15), TIX (16) and TNX (17) with address Y,
// tag and decrement: the index register(s) as the instruction leaves them, and
// its target, NoTransfer when it does not transfer.
[[gnu::always_inline]] inline TAddr IndexTransfer(TProcessorState& P, uint8_t Sub, TAddr Y, uint8_t Tag, TAddr Decr) {
  switch (Sub) {
    case 13:  // TXI
      P.SetXR(Tag, P.GetXR(Tag) + Decr);
      return Y;
    case 14:  // TXH
      return P.GetXR(Tag) > Decr ? Y : NoTransfer;
    case 15:  // TXL
      return P.GetXR(Tag) <= Decr ? Y : NoTransfer;
    case 16: {  // TIX
      const TAddr V = P.GetXR(Tag);
      if (V <= Decr) return NoTransfer;
      P.SetXR(Tag, V - Decr);
      return Y;
    }
    default: {  // TNX
      const TAddr V = P.GetXR(Tag);
      if (V <= Decr) return Y;
      P.SetXR(Tag, V - Decr);
      return NoTransfer;
    }
  }
}

}  // namespace orvix::cpu
