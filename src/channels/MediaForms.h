// The forms new media are written in, as the settings choose: the image of a
// new scratch tape, and whether the punch marks its cards as other tools
// write column-binary decks. A machine holds its own (TMachine::MediaForms).
#pragma once
#include "channels/TapeImage.h"

namespace orvix::chan {

struct TMediaForms {
  TTapeImage ScratchTapes = TTapeImage::P7B;
  // Each card's first byte marked with 0x80 and every byte given its odd
  // parity bit (the reader takes either form as the same cards).
  bool MarkedDecks = false;
};

// A column-binary deck with the marks and parity bits of the marked form.
std::string MarkedDeck(const std::string& Plain);

}  // namespace orvix::chan
