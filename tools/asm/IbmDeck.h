// IBM's absolute binary deck, as the 709 assembler punched it: column-binary
// cards of 24 words (DeckWriter.h gives the rows and columns), columns 73-80
// blank. A load card holds
//   word 0   the count of its words in the decrement, their first address
//            in the address (000026 076030: 22 words from 76030)
//   word 1   the checksum: word 0 and the data words added as ACL adds
//            them (a carry out of the sign position comes back into bit 35)
//   words 2 on  up to 22 words for consecutive locations.
// A transfer card has only word 0: count zero, the address to go to. Each
// assembly ends with the transfer card to its END's address and two blank
// cards. With FUL each card is a full card of 24 program words, no count or
// checksum (a card loaded by the Load Card key itself).
// A card loader in front (a boot card) reads such a deck; the words are not
// self-loading.
#pragma once
#include <string>
#include <vector>

#include "asm/PeriodAssembly.h"

namespace orvix::assembler {

constexpr size_t IbmCardDataWords = 22;

// The checksum of word 0 and the data words.
TWord IbmChecksum(const std::vector<TWord>& Words);

// The 24 words of one load card.
std::vector<TWord> IbmLoadCard(TAddr Address, const std::vector<TWord>& Data);

// The whole deck of all assemblies.
std::string IbmDeckBytes(const TPeriodAssembly& A);

}  // namespace orvix::assembler
