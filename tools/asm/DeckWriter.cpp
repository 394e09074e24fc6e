#include "asm/DeckWriter.h"

#include <cstdio>
#include <stdexcept>

#include "asm/DataWords.h"
#include "asm/LoaderBootstrap.h"
#include "channels/CharCodes.h"

namespace orvix::assembler {

namespace {

constexpr int WordBits = 36;
constexpr int IdentColumn = 73;

std::array<TWord, CardWords> Padded(const std::vector<TWord>& Words) {
  std::array<TWord, CardWords> Card{};
  for (size_t I = 0; I < Words.size() && I < Card.size(); ++I) Card[I] = Words[I];
  return Card;
}

std::string Ident(const std::string& Label, int Card) {
  char Number[16];
  std::snprintf(Number, sizeof Number, "%04d", Card % 10000);
  std::string L = Label.substr(0, 4);
  return L + std::string(4 - L.size(), ' ') + Number;
}

}  // namespace

std::string CardFromWords(const std::array<TWord, CardWords>& Words, const std::string& IdentText) {
  uint16_t Column[80] = {};
  for (int K = 0; K < CardWords; ++K) {
    const uint16_t Row = uint16_t(1u << (K / 2));  // row 9 = 0x001 ... row 12 = 0x800
    const int Base = (K % 2) ? WordBits : 0;
    for (int I = 0; I < WordBits; ++I)
      if ((Words[size_t(K)] >> (WordBits - 1 - I)) & 1) Column[Base + I] |= Row;
  }
  for (size_t I = 0; I < 8; ++I) {
    const int Code = I < IdentText.size() ? BcdCode(IdentText[I]) : BcdCode(' ');
    Column[IdentColumn - 1 + int(I)] = codes::TabBCDtoCRD[Code < 0 ? BcdCode(' ') : Code];
  }
  std::string Bytes(CardBytes, '\0');
  for (int C = 0; C < 80; ++C) {
    Bytes[size_t(2 * C)] = char((Column[C] >> 6) & 0x3F);
    Bytes[size_t(2 * C + 1)] = char(Column[C] & 0x3F);
  }
  return Bytes;
}

std::string DeckBytes(const TProgramImage& Image, const std::string& Label) {
  const auto Loop = LoopLocation(Image);
  if (!Loop) throw std::runtime_error("No room for the loader: three consecutive free locations are needed");
  int Number = 1;
  std::string Deck = CardFromWords(Padded(Bootstrap(*Loop)), Ident(Label, Number));
  for (const TLoadBlock& Block : LoadBlocks(Image, CardWords - 1))
    Deck += CardFromWords(Padded(BlockRecord(Block)), Ident(Label, ++Number));
  return Deck;
}

}  // namespace orvix::assembler
