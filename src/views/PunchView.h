// The card punch window as the core keeps it: the cards in the stacker,
// listed one line per character card and twelve lines (its rows) per binary
// card, the first card punched at the top; the card at the display position,
// the window's caption and its actions. The punch's notifications keep the
// list in step with the deck; the window is told of every change through the
// PunchChanged hook.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "channels/CardImage.h"

namespace orvix {
struct TMachine;
}

namespace orvix::chan {
class TDevice;
}

namespace orvix::punview {

// The punch window as it starts: an empty stacker.
struct TPunchView {
  std::vector<std::string> CardsList;  // the lines shown
  std::vector<int32_t> LineCards;      // the card of each line, from 1
  int32_t CardCount = 0;               // the cards in the stacker
  int32_t TopLine = 1;                 // the line at the display position
  int32_t LinesPerPage = 0;            // lines the display holds
  std::string Caption = "IBM 721 Card Punch";
};

// The lines of one card: its 80 columns as characters when each column is
// a character's punch; otherwise (a binary card) its rows 12, 11, 0, 1 ... 9
// from the top, a hole as '#' and no hole as '.'.
std::vector<std::string> CardLines(const chan::TCardColumns& Columns);

// The window's start-up: the punch's notifications go to view V.
void Initialize(TPunchView& V, TMachine& M);
// Installs the notifications of punch Pun (a punch created later included).
void Attach(TPunchView& V, chan::TDevice& Pun);

// Notifications: the deck changed (listed again); a card was punched.
void ShowFileDetails(TPunchView& V, chan::TDevice& Pun);
void CardPunched(TPunchView& V, chan::TDevice& Pun);
// The display scrolled to line RN.
void PositionChange(TPunchView& V, int32_t RN);
// The card shown at the display position (0 when none).
int32_t CardAtTop(const TPunchView& V);

// The window's controls: Clear empties the stacker; Save writes the deck to
// a file chosen in the save dialog.
void ClearDeck(TMachine& M);
void SaveDeck(TMachine& M);

}  // namespace orvix::punview
