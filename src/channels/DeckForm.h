// What a card file holds, told by its content: other tools name
// column-binary decks .dck, .crd or .cbn as well as .CBN.
#pragma once
#include <string>

namespace orvix::chan {

enum class TDeckForm { ColumnBinary, Text, Neither };

// Column binary: whole cards of 160 bytes, and bytes that are not all text.
// Text: printable characters, tabs and line ends only (an empty file too).
TDeckForm DeckFormOf(const std::string& Bytes);

}  // namespace orvix::chan
