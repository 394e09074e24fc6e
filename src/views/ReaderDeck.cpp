/*
 * Lists the deck by running the reader itself over its file: LoadCardsList rewinds, reads card
 * after card through the device's column reads, and rewinds again. Attach installs the two
 * notifications that keep the list in step: a file change lists everything again, an end of record
 * drops the front entry. Opening and clearing only send a device request, while reloading also
 * lists the deck again.
 */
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
std::string CardText(chan::TDevRDR& Rdr, int DispMode) {
  std::string S;
  bool Blank = true;
  Rdr.SetEndOfRec(false);
  for (int K = 1; K <= chan::CardColumns; ++K) {
    const uint16_t Pattern = Rdr.ReadColumn();
    if (Pattern != 0) Blank = false;
    S += ColumnText(Pattern, DispMode);
    // The high bit in the look-ahead byte marks the start of the next card, so a card with fewer
    // columns ends here instead of taking in its neighbour's.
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
      // The masks keep both table indexes in range: 12 bits for the punches, 6 for the character
      // code.
      return std::string(1, codes::TabBCDtoASC[codes::TabCrdToBCD[Pattern & 0xFFF] & 0x3F]);
  }
}

void Initialize(TReaderView& V, TMachine& M) {
  if (M.Registry.RdrDev) Attach(V, *M.Registry.RdrDev);
}

void Attach(TReaderView& V, chan::TDevice& Rdr) {
  // Both notifications hold V by reference, so the view must outlive them.
  Rdr.FOnFileChange = [&V](chan::TDevice& D) { ShowFileDetails(V, D); };
  Rdr.FOnEndOfRecord = [&V](chan::TDevice&) { CardReadIn(V); };
  V.CardsList.clear();
  RefreshDisplay();
}

void ShowFileDetails(TReaderView& V, chan::TDevice& Rdr) {
  V.Caption = std::string(ReaderTitle) + " - " + Rdr.GetFileName();
  LoadCardsList(V, Rdr);
  RefreshDisplay();
}

void LoadCardsList(TReaderView& V, chan::TDevice& Rdr) {
  auto& Reader = static_cast<chan::TDevRDR&>(Rdr);
  V.CardsList.clear();
  // Reading starts from the first card wherever the reader stood, and the second rewind gives the
  // whole deck back to the machine.
  Reader.RewindFile();
  while (Reader.DataPosn() < Reader.DataSize()) V.CardsList.push_back(CardText(Reader, V.DispMode));
  Reader.RewindFile();
  RefreshDisplay();
}

void CardReadIn(TReaderView& V) {
  // Erasing from an empty vector is undefined, and a record can end with nothing listed.
  if (!V.CardsList.empty()) V.CardsList.erase(V.CardsList.begin());
  RefreshDisplay();
}

void DeckPositionChange(TReaderView& V, int32_t RN) { V.BotCard = RN; }

void SetDispMode(TReaderView& V, TMachine& M, int Mode) {
  V.DispMode = Mode;
  if (M.Registry.RdrDev) LoadCardsList(V, *M.Registry.RdrDev);
}

void OpenDeck(TMachine& M) {
  std::string FN;
  if (M.Registry.RdrDev && config::OpenFileDialog(M.Folders, config::FGDECK, FN, false)) ReaderRequest(M, chan::FCOPEN, FN);
}

void ReloadDeck(TReaderView& V, TMachine& M) {
  ReaderRequest(M, chan::FCRELOAD);
  SetDispMode(V, M, DMBCD);
}

void ClearDeck(TMachine& M) { ReaderRequest(M, chan::FCCLOSE); }

}  // namespace orvix::rdrview
