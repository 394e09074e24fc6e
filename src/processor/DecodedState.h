// A predecoded instruction of the run loop's fast path.
#pragma once
#include <cstdint>

#include "processor/UCPUDefs.h"

namespace orvix::itab {
struct TInstruction;
}

namespace orvix::icache {

// How the fast path executes an instruction.
enum TRunKind : uint8_t {
  RKDecode,    // not decoded yet (a fresh or dropped entry)
  RKStep,      // through the processor step itself: an unknown operation code,
               // and instructions that reach the channels, the stops, the
               // interface or the run loop (I/O, trap controls, HPR, HTR, XEC,
               // sense switches, the halting divides)
  RKCall,      // its family routine, called with the fetch registers set
  // Done in the loop, one kind per subcode:
  RKAddSub,                  // CLA, CAL, CLS, ADD, ADM, SUB, SBM: RKAddSub + subcode - 1
  RKIndexXfr = RKAddSub + 7,  // TXI, TXH, TXL, TIX, TNX: RKIndexXfr + subcode - 13
  RKFloatS = RKIndexXfr + 5,  // single-precision floating point but FDH, by a direct call
  RKCount
};

// Address modification the fetch applies to an instruction.
constexpr uint8_t ModIndex = 1;     // its tag indexes its address
constexpr uint8_t ModIndirect = 2;  // one level of indirect addressing follows

struct TDecoded {
  TWord Word = 0;  // the core word it was decoded from, as core holds it
  itab::TInstruction* Inst = nullptr;  // its table entry; null for an unknown code
  uint16_t Addr = 0;  // address field as fetched (15 bits)
  uint16_t Decr = 0;  // decrement field (15 bits)
  uint16_t Slot = 0;  // its table entry's slot: its use count's index
  TInst Op = 0;    // operation code, bits S,1-11
  uint8_t Tag = 0;
  uint8_t Flag = 0;  // bits 12-13
  uint8_t Mods = 0;  // ModIndex, ModIndirect
  TRunKind Kind = RKDecode;
  uint8_t Cycles = 0;  // its table entry's I and E cycles, kept at hand
};
// The fast path finds an entry by shifting the address: keep it 32 bytes.
static_assert(sizeof(TDecoded) == 32);

}  // namespace orvix::icache
