#include "channels/CardImage.h"

#include <cstddef>

namespace orvix::chan {

namespace {
constexpr int WordBits = 36;

// The first column of word WordNum: the left words cover columns 1-36, the
// right words 37-72.
int FirstColumn(int WordNum) { return (WordNum & 1) ? WordBits + 1 : 1; }
// The row bit of word WordNum: two words a row, row 9 first.
int RowBit(int WordNum) { return WordNum / 2; }
}  // namespace

TWord RowBinaryWord(const TCardColumns& Columns, int WordNum) {
  const int First = FirstColumn(WordNum);
  const int Row = RowBit(WordNum);
  TWord W = 0;
  for (int I = 0; I < WordBits; ++I) W = (W << 1) | ((Columns[First + I] >> Row) & 1);
  return W;
}

void PunchRowBinaryWord(TCardColumns& Columns, int WordNum, TWord W) {
  const int First = FirstColumn(WordNum);
  const uint16_t Hole = static_cast<uint16_t>(1u << RowBit(WordNum));
  for (int I = 0; I < WordBits; ++I)
    if ((W >> (WordBits - 1 - I)) & 1) Columns[First + I] |= Hole;
}

void SetCBNColumn(TCBNRec& Card, int K, uint16_t Pattern) {
  Card[std::size_t(2 * K - 2)] = static_cast<uint8_t>((Pattern >> 6) & 0x3F);
  Card[std::size_t(2 * K - 1)] = static_cast<uint8_t>(Pattern & 0x3F);
}

TCBNRec CardToCBNRec(const TCardColumns& Columns) {
  TCBNRec Card{};
  for (int K = 1; K <= CardColumns; ++K) SetCBNColumn(Card, K, Columns[K]);
  return Card;
}

void CBNRecToCard(const uint8_t* Bytes, TCardColumns& Columns) {
  Columns[0] = 0;
  for (int K = 1; K <= CardColumns; ++K) Columns[K] = CBNColumn(Bytes[2 * K - 2], Bytes[2 * K - 1]);
}

}  // namespace orvix::chan
