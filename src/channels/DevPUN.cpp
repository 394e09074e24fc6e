#include "channels/DevPUN.h"

#include <algorithm>

#include "channels/DeckForm.h"
#include "channels/MediaForms.h"
#include "machine/Machine.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"

namespace orvix::chan {

TDevPUN::TDevPUN(TChannel* CH, int32_t DA) : TDevice(DT721, CH, DA) {
  SetFileName(PunchDeckFile);
  SetWrProt(false);
  if (TraceDev()) DevTrace(" 721 Card Punch defined");
}

void TDevPUN::ResetCard() {
  WordNum = 0;
  std::fill(std::begin(CardImage), std::end(CardImage), 0);
}

void TDevPUN::AttachFile(std::string FN, bool) {
  if (Modified) SaveDeck("");
  ResetCard();
  RecdNum = 0;
  if (FN.empty()) {
    IOStream.Clear();
    Modified = false;
    SetFileName(PunchDeckFile);
    NotifyFileChange();
    return;
  }
  TDevice::AttachFile(std::move(FN), false);
  // The stacker holds column-binary cards: a file named .CBN is taken as
  // such, any other must be one by its content.
  if (UpperExtension(FFileNam) != ".CBN" && DeckFormOf(IOStream.Bytes()) != TDeckForm::ColumnBinary) {
    const std::string Refused = FFileNam;
    AttachFile("", false);
    Error(M, "Not a column-binary card deck: " + Refused);
  }
}

bool TDevPUN::DeviceSelect(bool WR) {
  if (!WR) Error(M, "Read from Card Punch!?");
  FinishCard();
  FEndOfRec = false;
  CardMoved = false;
  return TDevice::DeviceSelect(true);
}

void TDevPUN::DeviceStop() {
  // A select that ends with no card moved (no RCH came) still punches one,
  // blank.
  if (!CardMoved && WordNum == 0) ++WordNum;
  FinishCard();
  TDevice::DeviceStop();
}

void TDevPUN::WriteEndOfRecord() {
  // A command that ends before its first word still moves a card, blank,
  // through the punch; one that ends after a full card adds none.
  if (WordNum == 0 && !FEndOfRec) ++WordNum;
  FinishCard();
  FEndOfRec = false;
}

void TDevPUN::WriteWord(TWord WW) {
  if (WordNum == 0) FEndOfRec = false;
  PunchRowBinaryWord(CardImage, WordNum, WW);
  if (++WordNum == CardWords) {
    FinishCard();
    FEndOfRec = true;  // the card is full: a command that ends with it goes on
  }
}

void TDevPUN::FinishCard() {
  if (WordNum == 0) return;
  const TCBNRec Card = CardToCBNRec(CardImage);
  IOStream.Seek(DataSize(), TOrvoStream::soBeginning);
  PutBytes(Card.data(), CardBytes);
  ++RecdNum;
  CardMoved = true;
  ResetCard();
  if (TraceDev()) DevTrace(" Punch Card " + std::to_string(RecdNum));
  ProcessEndOfRecord();  // the window shows the new card
}

void TDevPUN::ClearDeck() {
  IOStream.Clear();
  Modified = false;
  RecdNum = 0;
  ResetCard();
  NotifyFileChange();
}

std::string TDevPUN::MediumForFile(const std::string& /*FN*/) const {
  return M.MediaForms.MarkedDecks ? MarkedDeck(IOStream.Bytes()) : IOStream.Bytes();
}

void TDevPUN::SaveDeck(const std::string& FN) {
  // A file asked for by name is written, empty when nothing was punched;
  // the punch's own file only when it has cards.
  if (DataSize() == 0 && FN.empty()) return;
  std::string Name = FN.empty() ? FFileNam : FN;
  if (Name.empty()) Name = PunchDeckFile;
  try {
    WriteFileAtomic(paths::OutputFilePath(M.Folders, Name), MediumForFile(Name));
  } catch (const EFileError& E) {
    Error(M, std::string("I/O Error: ") + E.what());
  }
  Modified = false;
}

void TDevPUN::DeviceControl(const TIOControl& PM) {
  const std::string S = PM.StrParm ? *PM.StrParm : std::string();
  switch (PM.IOAction) {
    case FCCLEAR:
      ClearDeck();
      break;
    case FCSAVE:
    case FCSAVFIL:
      SaveDeck(S);
      break;
    case FCCLOSE:  // the stacker emptied, the punch keeps a file to punch into
      AttachFile("", false);
      UpdateStatus();
      return;
    default:
      break;
  }
  TDevice::DeviceControl(PM);
}

void SavePunchedDeck(TMachine& M) {
  TDevice* Punch = M.Registry.PunDev;
  if (Punch && Punch->Modified) static_cast<TDevPUN*>(Punch)->SaveDeck("");
}

}  // namespace orvix::chan
