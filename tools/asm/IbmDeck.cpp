/*
 * Turns an assembled program into the bytes of a punched deck, part by part. Each punch of a part
 * becomes either one transfer card or a run of cards cut from its words, and the part is closed by
 * the transfer to its start and two blank cards. Load cards get their count and checksum here;
 * full cards carry the bare words.
 */
#include "asm/IbmDeck.h"

#include <array>

#include "asm/DeckWriter.h"

namespace orvix::assembler {

namespace {

std::string Card(const std::vector<TWord>& Words) {
  std::array<TWord, CardWords> Padded{};
  for (size_t I = 0; I < Words.size() && I < Padded.size(); ++I) Padded[I] = Words[I];
  return CardFromWords(Padded, "");
}

std::string Transfer(TAddr To) { return Card({TWord(To)}); }

// The words of a block, cut into cards.
std::string Block(const TPunch& P, bool Full) {
  const size_t Size = Full ? size_t(CardWords) : IbmCardDataWords;
  std::string Out;
  for (size_t From = 0; From < P.Words.size(); From += Size) {
    const size_t To = std::min(P.Words.size(), From + Size);
    const std::vector<TWord> Data(P.Words.begin() + std::ptrdiff_t(From), P.Words.begin() + std::ptrdiff_t(To));
    Out += Card(Full ? Data : IbmLoadCard(TAddr((P.Address + From) & AddrMask), Data));
  }
  return Out;
}

}  // namespace

TWord IbmChecksum(const std::vector<TWord>& Words) {
  TWord Sum = 0;
  for (TWord W : Words) {
    Sum += W;
    // The carry comes round to the low end: 777777777777 + 1 is 1000000000000, the mask leaves 0
    // and the sum becomes 1.
    if (Sum > WD36Mask) Sum = (Sum & WD36Mask) + 1;
  }
  return Sum;
}

std::vector<TWord> IbmLoadCard(TAddr Address, const std::vector<TWord>& Data) {
  std::vector<TWord> Words = {(TWord(Data.size()) << DecrShft) | TWord(Address)};
  Words.insert(Words.end(), Data.begin(), Data.end());
  const TWord Sum = IbmChecksum(Words);
  // The sum is taken before it is inserted, so it does not cover itself.
  Words.insert(Words.begin() + 1, Sum);
  return Words;
}

std::string IbmDeckBytes(const TPeriodAssembly& A) {
  std::string Deck;
  for (const TPeriodPart& Part : A.Parts) {
    for (const TPunch& P : Part.Punches) Deck += P.Transfer ? Transfer(P.Address) : Block(P, Part.FullCards);
    Deck += Transfer(Part.Start) + Card({}) + Card({});
  }
  return Deck;
}

}  // namespace orvix::assembler
