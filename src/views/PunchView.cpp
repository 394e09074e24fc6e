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
  return codes::TabBCDtoCRD[codes::TabCrdToBCD[Pattern & 0xFFF]] == Pattern;
}

void AddCard(const uint8_t* Bytes) {
  chan::TCardColumns Columns;
  chan::CBNRecToCard(Bytes, Columns);
  ++CardCount;
  for (std::string& Line : CardLines(Columns)) {
    CardsList.push_back(std::move(Line));
    LineCards.push_back(CardCount);
  }
}

// An empty list, shown from its top.
void ClearList() {
  CardsList.clear();
  LineCards.clear();
  CardCount = 0;
  TopLine = 1;
}

// Lists the whole deck of the punch again.
void ListDeck(const chan::TDevice& Pun) {
  ClearList();
  const std::string& Deck = Pun.IOStream.Bytes();
  for (size_t At = 0; At + chan::CardBytes <= Deck.size(); At += chan::CardBytes)
    AddCard(reinterpret_cast<const uint8_t*>(Deck.data() + At));
}

// A device request to the punch, when there is one.
void PunchRequest(TMachine& M, uint16_t FC, const std::string& S = "") {
  if (const chan::TDevice* Pun = M.Registry.PunDev)
    msg::IOCMSG(M, static_cast<uint16_t>(Pun->DevAddr), FC, 0, S);
}

}  // namespace

std::vector<std::string> CardLines(const chan::TCardColumns& Columns) {
  const bool Characters = std::all_of(Columns + 1, Columns + chan::CardColumns + 1, CharacterPunch);
  if (Characters) {
    std::string Text;
    for (int K = 1; K <= chan::CardColumns; ++K) Text += rdrview::ColumnText(Columns[K], rdrview::DMBCD);
    return {Text};
  }
  std::vector<std::string> Rows;
  for (int Row = RowCount - 1; Row >= 0; --Row) {
    std::string Line(chan::CardColumns, '.');
    for (int K = 1; K <= chan::CardColumns; ++K)
      if ((Columns[K] >> Row) & 1) Line[size_t(K - 1)] = '#';
    Rows.push_back(Line);
  }
  return Rows;
}

void Initialize(TMachine& M) {
  if (M.Registry.PunDev) Attach(*M.Registry.PunDev);
}

void Attach(chan::TDevice& Pun) {
  Pun.FOnFileChange = ShowFileDetails;
  Pun.FOnEndOfRecord = CardPunched;
  ListDeck(Pun);
  Changed();
}

void ShowFileDetails(chan::TDevice& Pun) {
  Caption = std::string(PunchTitle) + " - " + Pun.GetFileName();
  ListDeck(Pun);
  Changed();
}

void CardPunched(chan::TDevice& Pun) {
  const std::string& Deck = Pun.IOStream.Bytes();
  if (Deck.size() < size_t(chan::CardBytes)) return;
  AddCard(reinterpret_cast<const uint8_t*>(Deck.data() + Deck.size() - chan::CardBytes));
  // The newest card comes into view.
  TopLine = std::max<int32_t>(1, int32_t(CardsList.size()) + 2 - LinesPerPage);
  Changed();
}

void PositionChange(int32_t RN) { TopLine = RN; }

int32_t CardAtTop() {
  if (TopLine < 1 || size_t(TopLine) > LineCards.size()) return 0;
  return LineCards[size_t(TopLine - 1)];
}

void ClearDeck(TMachine& M) { PunchRequest(M, chan::FCCLEAR); }

void SaveDeck(TMachine& M) {
  if (!M.Registry.PunDev) return;
  std::string FN = M.Registry.PunDev->GetFileName();
  if (config::OpenFileDialog(config::FGCBN, FN, true)) PunchRequest(M, chan::FCSAVFIL, FN);
}

void ResetPunchView() {
  ClearList();
  LinesPerPage = 0;
  Caption = PunchTitle;
}

}  // namespace orvix::punview
