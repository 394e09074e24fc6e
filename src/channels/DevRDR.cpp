/*
 * Feeds a deck of column-binary cards to the channel as row-binary words. The base class loads the
 * medium; a file not named .CBN is then kept, converted from text or refused by its content.
 * ReadWord brings a card into CardImage whenever WordNum is 0 and hands out words from that image
 * until the card is used up. Bytes arrive through the base class's one-byte look-ahead, so a
 * changed deck is rewound to fetch its first byte again.
 */
#include "channels/DevRDR.h"

#include "channels/CharCodes.h"
#include "channels/DeckForm.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"

namespace orvix::chan {

TCBNRec AscStrToCBNRec(const std::string& SS) {
  TCBNRec Card{};
  for (int K = 1; K <= CardColumns; ++K) {
    const uint8_t C = K <= static_cast<int>(SS.size()) ? static_cast<uint8_t>(SS[K - 1]) : ' ';
    SetCBNColumn(Card, K, codes::TabBCDtoCRD[codes::TextToBCD(C)]);
  }
  return Card;
}

TDevRDR::TDevRDR(TChannel* CH, int32_t DA) : TDevice(DT711, CH, DA) {
  if (TraceDev()) DevTrace(" 711 Card Reader defined");
}

void TDevRDR::DeckChanged() {
  NotifyFileChange();
  RewindFile();
}

void TDevRDR::AttachFile(std::string FN, bool WM) {
  TDevice::AttachFile(std::move(FN), WM);
  if (UpperExtension(FFileNam) != ".CBN") {
    switch (DeckFormOf(IOStream.Bytes())) {
      case TDeckForm::ColumnBinary:
        break;
      case TDeckForm::Text:
        ConvertASCIIFile();
        break;
      case TDeckForm::Neither:
        RefuseDeck();
    }
  }
  DeckChanged();
}

void TDevRDR::RefuseDeck() {
  // The name is copied first because SetFileName clears it, and the unit is emptied first because
  // Error does not return.
  const std::string FN = FFileNam;
  IOStream.Clear();
  LastFile.clear();
  SetFileName("");
  NotifyFileChange();
  Error(M, "Not a card deck: " + FN +
        " (neither column binary, 160 bytes a card, nor text of printable characters and line ends)");
}

bool TDevRDR::DeviceSelect(bool WR) {
  if (WR) Error(M, "Write to Card Reader!?");
  return TDevice::DeviceSelect(false);
}

uint16_t TDevRDR::ReadColumn() {
  // The column's first byte is already in CurrChar as the look-ahead; each fetch moves one byte
  // on, so the next column's first byte is waiting at the end.
  const uint8_t First = CurrChar;
  GetNextByte();
  const uint8_t Second = CurrChar;
  GetNextByte();
  return CBNColumn(First, Second);
}

void TDevRDR::ReadNextCard() {
  // RecdNum is 0 only after a rewind. A 320-byte deck gives a limit of 2, so the third read makes
  // RecdNum 3 and ends the file.
  if (RecdNum == 0) RecdLimit = DataSize() / CardBytes;
  FEndOfRec = false;
  bool Blank = true;
  for (int K = 1; K <= CardColumns; ++K) {
    CardImage[K] = ReadColumn();
    if (CardImage[K] != 0) Blank = false;
  }
  ++RecdNum;
  ProcessEndOfRecord();
  // The end of the deck is decided here alone: a blank card, or a card
  // beyond the whole cards of the medium.
  FEndOfFile = Blank || RecdLimit < RecdNum;
  if (TraceDev()) DevTrace(" Read Card " + std::to_string(RecdNum));
}

TWord TDevRDR::ReadWord() {
  if (WordNum == 0) {
    ReadNextCard();
    if (FEndOfFile) {
      Channel->SetEOFInd(true);
      return 0;
    }
  }
  const TWord W = RowBinaryWord(CardImage, WordNum);
  if (++WordNum == CardWords) {
    FEndOfRec = true;
    WordNum = 0;
  }
  return W;
}

void TDevRDR::MoveToEndOfRecord() {
  // WordNum is also 0 just after a full card; FEndOfRec tells that case apart, so no second card
  // is moved.
  if (WordNum == 0 && !FEndOfRec) {
    ReadNextCard();
    if (FEndOfFile) Channel->SetEOFInd(true);
  }
  WordNum = 0;
  FEndOfRec = true;
}

void TDevRDR::AppendRecord(const std::string& RS) {
  if (GetFileName().empty()) SetFileName("SCRATCH" + DevAdrString() + ".CBN");
  TCBNRec Card{};
  // A line starting with '~' leaves the card all zero, which ReadNextCard takes as the end of a
  // file.
  if (RS.empty() || RS[0] != '~') Card = AscStrToCBNRec(RS);
  const int32_t P = DataPosn();
  IOStream.Seek(DataSize(), TOrvoStream::soBeginning);
  PutBytes(Card.data(), CardBytes);
  IOStream.Seek(P, TOrvoStream::soBeginning);
  FEndOfFile = false;
  if (!Loading) DeckChanged();
}

void TDevRDR::AppendFile(std::string FN) {
  // The guard clears Loading even when reading the file throws; otherwise later appends would no
  // longer announce the changed deck.
  struct TLoading {
    bool& Flag;
    explicit TLoading(bool& F) : Flag(F) { Flag = true; }
    ~TLoading() { Flag = false; }
  } Guard(Loading);
  paths::CheckSearchPath(M.Folders, FN);
  for (const std::string& Line : ReadLines(FN)) AppendRecord(Line);
  FEndOfFile = false;
  Loading = false;
  DeckChanged();
}

void TDevRDR::AppendStringList(const std::vector<std::string>& SL) {
  for (const std::string& Line : SL) AppendRecord(Line);
  FEndOfFile = false;
  DeckChanged();
}

void TDevRDR::ConvertASCIIFile() {
  std::string Deck;
  while (!FEndOfFile) {
    std::string L(CardColumns, ' ');
    int I = 0;
    for (;;) {
      if (CurrByte == '\r') GetNextByte();
      // An 80-character line fills the card first; its line feed is then consumed here and does
      // not start a blank card.
      if (CurrByte == '\n' || I >= CardColumns) {
        GetNextByte();
        const TCBNRec Card = AscStrToCBNRec(L);
        Deck.append(Card.begin(), Card.end());
        break;
      }
      L[I++] = static_cast<char>(CurrByte);
      GetNextByte();
      if (FEndOfFile) break;  // a last line without a line feed makes no card
    }
  }
  IOStream.LoadFromBuffer(std::move(Deck));
  RewindFile();
}

}  // namespace orvix::chan
