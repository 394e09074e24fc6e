#include "channels/DevLST.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "channels/EchoExchange.h"
#include "channels/PrintOut.h"
#include "base/Host.h"

namespace orvix::chan {

TDevLST::TDevLST(TChannel* CH, int32_t DA) : TDevice(DT716, CH, DA) {
  BinAddr = DA + 1;
  SetFileName("Orv716.PRN");
  SetWrProt(false);
  ResetLine();
  if (TraceDev()) DevTrace(" 716 Line Printer defined");
}

void TDevLST::ResetLine() {
  WordNum = 0;
  FEndOfRec = false;
  std::fill(std::begin(CardImage), std::end(CardImage), 0);
}

bool TDevLST::DeviceSelect(bool WR) {
  if (FBinMode) Host().MessageBox("LST in Bin Mode", "716 Line Printer", TMsgButtons::OK, TMsgIcon::Information);
  const bool Result = TDevice::DeviceSelect(WR);
  SetBinMode(false);
  Echoing = !WR;
  FEndOfFile = false;  // a printer has none: the words of an echo never end a file
  ResetLine();  // a partly received image is discarded
  FEndOfRec = false;
  return Result;
}

bool TDevLST::NextWordOut() const {
  return Echoing ? EchoStepTakesRow(WordNum) : TDevice::NextWordOut();
}

void TDevLST::WriteWord(TWord WW) {
  if (WordNum == 0) FEndOfRec = false;
  const int RowWord = Echoing ? EchoStepRowWord(WordNum) : WordNum;
  PunchRowBinaryWord(CardImage, RowWord, WW);  // row 9 for words 1-2 ... row 12 for 23-24
  ++WordNum;
  if (RowWord < CardWords - 1) return;
  if (Echoing) return PrintLine();  // the echo of rows 8-1 follows
  GeneratePrintLine();
  FEndOfRec = true;  // the line is full: a command that ends with it goes on
}

TWord TDevLST::ReadWord() {
  if (!Echoing) return TDevice::ReadWord();
  const TWord W = EchoStepWord(CardImage, WordNum);
  if (++WordNum == EchoExchangeWords) {
    ResetLine();
    FEndOfRec = true;  // the exchange is complete: a command that ends with it goes on
  }
  return W;
}

void TDevLST::WriteEndOfRecord() {
  // A command that ends before its first word still moves a blank line
  // through the printer. Under a write select a line partly sent stays in
  // the printer's buffer: the words an LCH sends next complete it.
  if (Echoing)
    EndExchange();
  else if (WordNum == 0 && !FEndOfRec)
    GeneratePrintLine();
  FEndOfRec = false;
}

void TDevLST::MoveToEndOfRecord() {
  // (Only an echo exchange reads from the printer.)
  EndExchange();
  FEndOfRec = true;
}

void TDevLST::EndExchange() {
  // (After a whole exchange the record has ended and nothing is left to do.)
  if (!FEndOfRec && WordNum < EchoRowsReceived) PrintLine();
  ResetLine();
}

void TDevLST::GeneratePrintLine() {
  PrintLine();
  ResetLine();
}

void TDevLST::PrintLine() {
  LineString.assign(PrintColumns, ' ');
  for (int K = 1; K <= PrintColumns; ++K) {
    const char C = codes::TabBCDtoASC[codes::TabCrdToBCD[CardImage[K] & 0xFFF]];
    LineString[K - 1] = C == 'b' ? '0' : C;
  }
  ++RecdNum;
  if (TraceDev()) DevTrace(" Write Line: " + LineString);
  if (RightSide && !M.PrintOut.Empty()) {
    M.PrintOut.ExtendLast(PrintColumns, LineString.substr(0, PrintPositions - PrintColumns));
  } else {
    M.PrintOut.Add(LineString);
  }
  RightSide = false;
  for (; ExtraSpace > 0; --ExtraSpace) M.PrintOut.Add("");
  ProcessEndOfRecord();
}

void TDevLST::SenseHub(int Hub) {
  if (TraceDev()) DevTrace(" Sense Printer Hub " + std::to_string(Hub));
  switch (Hub) {
    case 1:  // skip to channel 1: a new page
      M.PrintOut.Add(print::PageSkip);
      break;
    case 3:  // double space
    case 5:  // the short skip (taken as a double space)
      ExtraSpace = 1;
      break;
    case 4:  // the long space (taken as a triple space)
      ExtraSpace = 2;
      break;
    case 9:  // the next line's 72 positions print on the right, no spacing
      RightSide = true;
      break;
    default:
      break;
  }
}

void TDevLST::DeviceControl(const TIOControl& PM) {
  if (PM.IOAction == FCCLEAR) {
    M.PrintOut.Clear();
    UpdateStatus();  // a page view starts again from the top
  }
  if (PM.IOAction == FCSAVFIL) {
    // With no name given the page goes to the printer's own print file.
    const std::string S = PM.StrParm ? *PM.StrParm : std::string();
    if (S.empty())
      print::SavePrintOut(M);
    else
      M.PrintOut.SaveToFile(M.Folders, S);
  }
  TDevice::DeviceControl(PM);
}

}  // namespace orvix::chan
