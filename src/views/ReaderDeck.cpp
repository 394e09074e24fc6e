#include "views/ReaderDeck.h"

#include <cstdio>

#include "channels/CharCodes.h"
#include "channels/DevRDR.h"
#include "channels/XChanDevs.h"
#include "operator/DeviceMessages.h"
#include "base/Hooks.h"
#include "operator/Settings.h"

namespace orvix::rdrview {

namespace {

constexpr const char* ReaderTitle = "IBM 711 Card Reader";

void RefreshDisplay() { Hooks().ReaderChanged(); }

// A device request to the reader, when there is one.
void ReaderRequest(TMachine& M, uint16_t FC, const std::string& S = "") {
  if (const chan::TDevice* Rdr = M.Registry.RdrDev)
    msg::IOCMSG(M, static_cast<uint16_t>(Rdr->DevAddr), FC, 0, S);
}

// The text of the card at the reader's look-ahead, which is left at the next card.
std::string CardText(chan::TDevRDR& Rdr) {
  std::string S;
  bool Blank = true;
  Rdr.SetEndOfRec(false);
  for (int K = 1; K <= chan::CardColumns; ++K) {
    const uint16_t Pattern = Rdr.ReadColumn();
    if (Pattern != 0) Blank = false;
    S += ColumnText(Pattern, DispMode);
    if (Rdr.CurrByte & 0x80) break;  // card files that mark each card's first byte
  }
  return Blank && DispMode == DMBCD ? "~" : S;
}

}  // namespace

std::string ColumnText(uint16_t Pattern, int Mode) {
  char Buf[8];
  switch (Mode) {
    case DMOct:
      std::snprintf(Buf, sizeof Buf, "%4.4o", Pattern & 07777);
      return Buf;
    case DMHex:
      std::snprintf(Buf, sizeof Buf, "%3.3X", Pattern & 0xFFF);
      return Buf;
    default:
      return std::string(1, codes::TabBCDtoASC[codes::TabCrdToBCD[Pattern & 0xFFF] & 0x3F]);
  }
}

void Initialize(TMachine& M) {
  if (M.Registry.RdrDev) Attach(*M.Registry.RdrDev);
}

void Attach(chan::TDevice& Rdr) {
  Rdr.FOnFileChange = ShowFileDetails;
  Rdr.FOnEndOfRecord = [](chan::TDevice&) { CardReadIn(); };
  CardsList.clear();
  RefreshDisplay();
}

void ShowFileDetails(chan::TDevice& Rdr) {
  Caption = std::string(ReaderTitle) + " - " + Rdr.GetFileName();
  LoadCardsList(Rdr);
  RefreshDisplay();
}

void LoadCardsList(chan::TDevice& Rdr) {
  auto& Reader = static_cast<chan::TDevRDR&>(Rdr);
  CardsList.clear();
  Reader.RewindFile();
  while (Reader.DataPosn() < Reader.DataSize()) CardsList.push_back(CardText(Reader));
  Reader.RewindFile();
  RefreshDisplay();
}

void CardReadIn() {
  if (!CardsList.empty()) CardsList.erase(CardsList.begin());
  RefreshDisplay();
}

void DeckPositionChange(int32_t RN) { BotCard = RN; }

void SetDispMode(TMachine& M, int Mode) {
  DispMode = Mode;
  if (M.Registry.RdrDev) LoadCardsList(*M.Registry.RdrDev);
}

void OpenDeck(TMachine& M) {
  std::string FN;
  if (M.Registry.RdrDev && config::OpenFileDialog(config::FGDECK, FN, false)) ReaderRequest(M, chan::FCOPEN, FN);
}

void ReloadDeck(TMachine& M) {
  ReaderRequest(M, chan::FCRELOAD);
  SetDispMode(M, DMBCD);
}

void ClearDeck(TMachine& M) { ReaderRequest(M, chan::FCCLOSE); }

void ResetReaderView() {
  CardsList.clear();
  BotCard = 1;
  DispMode = DMBCD;
  Caption = ReaderTitle;
}

}  // namespace orvix::rdrview
