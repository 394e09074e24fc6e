// One fuzz input as a card deck, mounted on the reader twice: as a column-
// binary deck (.CBN) and as a text deck (one card per line). Each time the
// reader window lists the deck in its three display modes and pages through
// it, Load Card loads its first card and starts what it loaded (for a budget
// of instructions), and a channel program reads the rest of the deck to its
// end. Then the bytes are taken into the card punch's stacker and listed by
// the punch window.
#pragma once
#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

int FuzzDeck(const uint8_t* Data, size_t Size);

}  // namespace orvix::fuzz
