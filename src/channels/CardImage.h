// A punched card in its three forms: the holes of its 80 columns (one
// 12-bit row pattern per column, row 12 = 0x800 ... row 9 = 0x001, as in
// TabBCDtoCRD), the 24 words a channel moves for it in row-binary order (row
// 9 columns 1-36, row 9 columns 37-72, row 8 ..., row 12; columns 73-80 are
// never moved), and its 160 column-binary bytes in a .CBN deck (two bytes a
// column: rows 12, 11, 0, 1, 2, 3 in the first byte's bits 5-0, rows 4-9 in
// the second's). The card reader, the punch, the printer's print image and
// the assembler's decks all go through these.
#pragma once
#include <array>
#include <cstdint>

#include "processor/UCPUDefs.h"

namespace orvix::chan {

constexpr int CardColumns = 80;
constexpr int CardBytes = 160;
constexpr int CardWords = 24;

// One card in column-binary form.
using TCBNRec = std::array<uint8_t, CardBytes>;

// The holes of a card: columns 1..80 at [1]..[80] ([0] is not used).
using TCardColumns = uint16_t[CardColumns + 1];

// Word WordNum (0..23) of the card's row-binary order.
TWord RowBinaryWord(const TCardColumns& Columns, int WordNum);
// Punches the 1 bits of W as word WordNum (0..23) of the row-binary order
// (holes already there stay).
void PunchRowBinaryWord(TCardColumns& Columns, int WordNum, TWord W);

// The pattern of a column from its two column-binary bytes (bits 6 and 7 of
// each are not part of it).
inline uint16_t CBNColumn(uint8_t First, uint8_t Second) {
  return static_cast<uint16_t>(((First & 0x3F) << 6) | (Second & 0x3F));
}
// Column K (1..80) of Card as its two bytes.
void SetCBNColumn(TCBNRec& Card, int K, uint16_t Pattern);
// The whole card in column-binary form, and back from its 160 bytes.
TCBNRec CardToCBNRec(const TCardColumns& Columns);
void CBNRecToCard(const uint8_t* Bytes, TCardColumns& Columns);

}  // namespace orvix::chan
