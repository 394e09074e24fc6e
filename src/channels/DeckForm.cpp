/*
 * Tells from a card file's bytes alone whether it is text, column binary or neither.
 */
#include "channels/DeckForm.h"

#include <algorithm>

#include "channels/DevRDR.h"

namespace orvix::chan {

namespace {

bool IsTextByte(char C) {
  const auto B = static_cast<unsigned char>(C);
  return (B >= 0x20 && B < 0x7F) || B == '\t' || B == '\r' || B == '\n';
}

}  // namespace

TDeckForm DeckFormOf(const std::string& Bytes) {
  const bool AllText = std::all_of(Bytes.begin(), Bytes.end(), IsTextByte);
  // Text is tested first: 320 printable bytes are text, not two cards.
  if (AllText) return TDeckForm::Text;
  if (Bytes.size() % CardBytes == 0) return TDeckForm::ColumnBinary;
  return TDeckForm::Neither;
}

}  // namespace orvix::chan
