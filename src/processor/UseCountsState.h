// How often each entry of the instruction table has run on a machine: the
// counts belong to the machine, the table they index is built once.
#pragma once
#include <cstdint>

namespace orvix::itab {

// The instruction table's slots (a prime, for the open-addressed hash).
constexpr int HashPrim = 1751;

// One count per slot of the instruction table.
struct TUseCounts {
  int64_t Count[HashPrim] = {};
};

}  // namespace orvix::itab
