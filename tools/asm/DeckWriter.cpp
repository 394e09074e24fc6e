/*
 * Punches a program image as a deck. DeckBytes finds room for the loader, then writes the
 * bootstrap card and one card for each load block. The words of each card are filled up by Padded
 * and punched by CardFromWords, with a running card number from Ident.
 */
#include "asm/DeckWriter.h"

#include <cstdio>
#include <stdexcept>

#include "asm/DataWords.h"
#include "asm/LoaderBootstrap.h"
#include "channels/CardImage.h"
#include "channels/CharCodes.h"

namespace orvix::assembler {

namespace {

constexpr int IdentColumn = 73;

// Unused words are zero; words beyond the card are dropped without a fault, so callers must keep
// within CardWords.
std::array<TWord, CardWords> Padded(const std::vector<TWord>& Words) {
  std::array<TWord, CardWords> Card{};
  for (size_t I = 0; I < Words.size() && I < Card.size(); ++I) Card[I] = Words[I];
  return Card;
}

// "PRINT" and card 7 give "PRIN0007"; card 10000 is numbered 0000 again.
std::string Ident(const std::string& Label, int Card) {
  char Number[16];
  std::snprintf(Number, sizeof Number, "%04d", Card % 10000);
  std::string L = Label.substr(0, 4);
  return L + std::string(4 - L.size(), ' ') + Number;
}

}  // namespace

std::string CardFromWords(const std::array<TWord, CardWords>& Words, const std::string& IdentText) {
  chan::TCardColumns Columns = {};
  for (int K = 0; K < CardWords; ++K) chan::PunchRowBinaryWord(Columns, K, Words[size_t(K)]);
  for (size_t I = 0; I < 8; ++I) {
    const int Code = I < IdentText.size() ? BcdCode(IdentText[I]) : BcdCode(' ');
    Columns[IdentColumn + int(I)] = codes::TabBCDtoCRD[Code < 0 ? BcdCode(' ') : Code];
  }
  const chan::TCBNRec Card = chan::CardToCBNRec(Columns);
  return std::string(Card.begin(), Card.end());
}

std::string DeckBytes(const TProgramImage& Image, const std::string& Label) {
  const auto Loop = LoopLocation(Image);
  if (!Loop) throw std::runtime_error("No room for the loader: three consecutive free locations are needed");
  int Number = 1;
  std::string Deck = CardFromWords(Padded(Bootstrap(*Loop)), Ident(Label, Number));
  // The limit of one word less than a card leaves BlockRecord room for a word besides the block's
  // data.
  for (const TLoadBlock& Block : LoadBlocks(Image, CardWords - 1))
    Deck += CardFromWords(Padded(BlockRecord(Block)), Ident(Label, ++Number));
  return Deck;
}

}  // namespace orvix::assembler
