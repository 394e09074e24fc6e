// The 711 card reader: a deck of column-binary cards read as 24 row-binary
// words per card; text decks are converted to cards when they are mounted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "channels/CardImage.h"
#include "channels/Device.h"

namespace orvix::chan {

// One text line as a card: blanks up to 80 columns, longer text cut.
TCBNRec AscStrToCBNRec(const std::string& SS);

class TDevRDR : public TDevice {
 public:
  TDevRDR(TChannel* CH, int32_t DA);

  int32_t RecdLimit = 0;
  TCardColumns CardImage = {};  // columns 1..80
  bool Loading = false;

  void AttachFile(std::string FN, bool WM) override;
  bool DeviceSelect(bool WR) override;
  TWord ReadWord() override;
  // The rest of the card is not read; a command that ends before its first
  // word still moves a card through the reader.
  void MoveToEndOfRecord() override;
  void AppendRecord(const std::string& RS) override;
  void AppendFile(std::string FN) override;
  void AppendStringList(const std::vector<std::string>& SL) override;

  void ReadNextCard();
  uint16_t ReadColumn();
  // Replaces a mounted text file by its cards, one per line.
  void ConvertASCIIFile();

 private:
  // The deck changed: the window lists it, and reading starts again at its
  // first card.
  void DeckChanged();
  // A file that is neither a column-binary nor a text deck is detached and
  // reported with its name.
  [[noreturn]] void RefuseDeck();
};

}  // namespace orvix::chan
