// The card reader window as the core keeps it: the deck still in the hopper
// listed one text per card (BCD characters, octal or hexadecimal column
// patterns), the card at the display position, and the window's actions. The
// reader's notifications keep the list in step with the deck; the window is
// told of every change through the ReaderChanged hook.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvix {
struct TMachine;
}

namespace orvix::chan {
class TDevice;
}

namespace orvix::rdrview {

enum TDispMode : int { DMBCD = 0, DMOct = 1, DMHex = 2 };

// The reader window as it starts: no deck listed, BCD characters.
struct TReaderView {
  std::vector<std::string> CardsList;  // the cards listed, next to be read first
  int32_t BotCard = 1;                 // the card at the display position (from 1)
  int DispMode = DMBCD;
  std::string Caption = "IBM 711 Card Reader";
};

// The text of one card column in a display mode.
std::string ColumnText(uint16_t Pattern, int Mode);

// The window's start-up: the notifications of M's reader go to view V.
void Initialize(TReaderView& V, TMachine& M);
// Installs the notifications of reader Rdr (a reader created later included).
void Attach(TReaderView& V, chan::TDevice& Rdr);

// Notifications: the deck changed; a card was read.
void ShowFileDetails(TReaderView& V, chan::TDevice& Rdr);
void CardReadIn(TReaderView& V);
// Lists the reader's deck from its first card; leaves the reader rewound.
void LoadCardsList(TReaderView& V, chan::TDevice& Rdr);
// The deck display scrolled to card RN.
void DeckPositionChange(TReaderView& V, int32_t RN);

// The window's controls.
// (The controls act on the reader of M.)
void SetDispMode(TReaderView& V, TMachine& M, int Mode);
void OpenDeck(TMachine& M);
void ReloadDeck(TReaderView& V, TMachine& M);
void ClearDeck(TMachine& M);

}  // namespace orvix::rdrview
