// A self-loading column-binary deck (.CBN): 160 bytes a card, two bytes a
// column (rows 12,11,0,1,2,3 in the first byte's bits 5-0, rows 4-9 in the
// second's). The card reader hands a card to the channel as 24 words in
// row-binary order: row 9 columns 1-36, row 9 columns 37-72, row 8 ... up to
// row 12; columns 73-80 are never read and carry the deck's identification
// and sequence number, which also keeps every card from reading as blank.
#pragma once
#include <array>
#include <string>

#include "asm/ProgramImage.h"
#include "channels/CardImage.h"

namespace orvix::assembler {

constexpr int CardWords = chan::CardWords;
constexpr int CardBytes = chan::CardBytes;

// The 160 bytes of a card holding Words, with Ident (up to 8 characters,
// padded with blanks) punched in columns 73-80.
std::string CardFromWords(const std::array<TWord, CardWords>& Words, const std::string& Ident);

// The whole deck: the bootstrap card, then the load cards. Label (up to four
// characters) starts each card's identification, the card number ends it.
// Raises std::runtime_error when there is no room for the loader.
std::string DeckBytes(const TProgramImage& Image, const std::string& Label);

}  // namespace orvix::assembler
