// The index transfers' work, shared by the transfer family's routine
// (IxTTMXfr) and the run loop's fast path, which does them in the loop.
#pragma once
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

// TXI (subcode 13), TXH (14), TXL (15), TIX (16) and TNX (17) with address Y,
// tag and decrement: the index register(s) as the instruction leaves them, and
// its target, NoTransfer when it does not transfer.
[[gnu::always_inline]] inline TAddr IndexTransfer(uint8_t Sub, TAddr Y, uint8_t Tag, TAddr Decr) {
  switch (Sub) {
    case 13:  // TXI
      SetXR(Tag, GetXR(Tag) + Decr);
      return Y;
    case 14:  // TXH
      return GetXR(Tag) > Decr ? Y : NoTransfer;
    case 15:  // TXL
      return GetXR(Tag) <= Decr ? Y : NoTransfer;
    case 16: {  // TIX
      const TAddr V = GetXR(Tag);
      if (V <= Decr) return NoTransfer;
      SetXR(Tag, V - Decr);
      return Y;
    }
    default: {  // TNX
      const TAddr V = GetXR(Tag);
      if (V <= Decr) return Y;
      SetXR(Tag, V - Decr);
      return NoTransfer;
    }
  }
}

}  // namespace orvix::cpu
