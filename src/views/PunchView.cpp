/*
 * Lists the punch's deck as text for the punch window. A file change lists the whole deck again,
 * while a punched card adds only its own lines. CardsList and LineCards grow together, one card
 * number per line, so CardAtTop can name the card although a card takes one line or twelve.
 * Clearing and saving go to the punch as device requests and do not touch the list here.
 */
#include "views/PunchView.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "channels/DevPUN.h"
#include "views/ReaderDeck.h"
#include "channels/XChanDevs.h"
#include "operator/DeviceMessages.h"
#include "base/Hooks.h"
#include "operator/Settings.h"

namespace orvix::punview {

namespace {

constexpr const char* PunchTitle = "IBM 721 Card Punch";
constexpr int RowCount = 12;

void Changed() { Hooks().PunchChanged(); }

bool CharacterPunch(uint16_t Pattern) {
  // A pattern is a character when turning it into BCD and back gives the same pattern. The mask
  // keeps the table index within 12 bits.
  return codes::TabBCDtoCRD[codes::TabCrdToBCD[Pattern & 0xFFF]] == Pattern;
}

void AddCard(TPunchView& V, const uint8_t* Bytes) {
  chan::TCardColumns Columns;
  chan::CBNRecToCard(Bytes, Columns);
  // Counted before its lines are added, so cards are numbered from 1 and 0 can mean no card.
  ++V.CardCount;
  for (std::string& Line : CardLines(Columns)) {
    V.CardsList.push_back(std::move(Line));
    V.LineCards.push_back(V.CardCount);
  }
}

// An empty list, shown from its top.
void ClearList(TPunchView& V) {
  V.CardsList.clear();
  V.LineCards.clear();
  V.CardCount = 0;
  V.TopLine = 1;
}

// Lists the whole deck of the punch again.
void ListDeck(TPunchView& V, const chan::TDevice& Pun) {
  ClearList(V);
  const std::string& Deck = Pun.IOStream.Bytes();
  // A last piece shorter than a card is left out.
  for (size_t At = 0; At + chan::CardBytes <= Deck.size(); At += chan::CardBytes)
    AddCard(V, reinterpret_cast<const uint8_t*>(Deck.data() + At));
}

// A device request to the punch, when there is one.
void PunchRequest(TMachine& M, uint16_t FC, const std::string& S = "") {
  if (const chan::TDevice* Pun = M.Registry.PunDev)
    msg::IOCMSG(M, static_cast<uint16_t>(Pun->DevAddr), FC, 0, S);
}

}  // namespace

std::vector<std::string> CardLines(const chan::TCardColumns& Columns) {
  // Columns are numbered from 1, so element 0 is skipped. A single column that is no character
  // puts the whole card into rows.
  const bool Characters = std::all_of(Columns + 1, Columns + chan::CardColumns + 1, CharacterPunch);
  if (Characters) {
    std::string Text;
    for (int K = 1; K <= chan::CardColumns; ++K) Text += rdrview::ColumnText(Columns[K], rdrview::DMBCD);
    return {Text};
  }
  std::vector<std::string> Rows;
  // Bit 11 gives the first line and bit 0 the twelfth: a column holding 0x801 shows '#' in both.
  for (int Row = RowCount - 1; Row >= 0; --Row) {
    std::string Line(chan::CardColumns, '.');
    for (int K = 1; K <= chan::CardColumns; ++K)
      if ((Columns[K] >> Row) & 1) Line[size_t(K - 1)] = '#';
    Rows.push_back(Line);
  }
  return Rows;
}

void Initialize(TPunchView& V, TMachine& M) {
  if (M.Registry.PunDev) Attach(V, *M.Registry.PunDev);
}

void Attach(TPunchView& V, chan::TDevice& Pun) {
  Pun.FOnFileChange = [&V](chan::TDevice& D) { ShowFileDetails(V, D); };
  Pun.FOnEndOfRecord = [&V](chan::TDevice& D) { CardPunched(V, D); };
  // Cards already in the deck are listed at once, as the notifications only tell of later ones.
  ListDeck(V, Pun);
  Changed();
}

void ShowFileDetails(TPunchView& V, chan::TDevice& Pun) {
  V.Caption = std::string(PunchTitle) + " - " + Pun.GetFileName();
  ListDeck(V, Pun);
  Changed();
}

void CardPunched(TPunchView& V, chan::TDevice& Pun) {
  const std::string& Deck = Pun.IOStream.Bytes();
  // Without a whole card the subtraction below would point before the deck's start.
  if (Deck.size() < size_t(chan::CardBytes)) return;
  // The newest card is taken from the deck's end, so this must run once for each card, after its
  // bytes are in the stream.
  AddCard(V, reinterpret_cast<const uint8_t*>(Deck.data() + Deck.size() - chan::CardBytes));
  // The newest card comes into view.
  V.TopLine = std::max<int32_t>(1, int32_t(V.CardsList.size()) + 2 - V.LinesPerPage);
  Changed();
}

void PositionChange(TPunchView& V, int32_t RN) { V.TopLine = RN; }

int32_t CardAtTop(const TPunchView& V) {
  if (V.TopLine < 1 || size_t(V.TopLine) > V.LineCards.size()) return 0;
  return V.LineCards[size_t(V.TopLine - 1)];
}

void ClearDeck(TMachine& M) { PunchRequest(M, chan::FCCLEAR); }

void SaveDeck(TMachine& M) {
  // Checked here as well as in PunchRequest, because the file name is read from the device first.
  if (!M.Registry.PunDev) return;
  std::string FN = M.Registry.PunDev->GetFileName();
  if (config::OpenFileDialog(M.Folders, config::FGCBN, FN, true)) PunchRequest(M, chan::FCSAVFIL, FN);
}

}  // namespace orvix::punview
