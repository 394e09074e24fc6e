#include "views/PrinterView.h"

#include <algorithm>

#include "channels/Device.h"
#include "channels/PrintOut.h"
#include "channels/XChanDevs.h"
#include "base/Hooks.h"
#include "operator/Settings.h"

namespace orvix::prnview {

namespace {

constexpr const char* PrinterTitle = "IBM 716 Line Printer";
constexpr int UpdInterval = 5000;    // ms, with Upd ticked
constexpr int NoUpdInterval = 250;   // ms, without

int32_t LineCount(const TMachine& M) { return static_cast<int32_t>(M.PrintOut.Count()); }

void Changed() { Hooks().PrinterChanged(); }

}  // namespace

int TimerInterval() { return Upd ? UpdInterval : NoUpdInterval; }

void Initialize(TMachine& M) {
  if (M.Registry.LstDev) Attach(*M.Registry.LstDev);
}

void Attach(chan::TDevice& Lst) {
  Lst.FOnFileChange = ShowFileDetails;
  Lst.FOnStatusChange = [](chan::TDevice& D) { RefreshDisplay(D.M); };
  Lst.FOnEndOfRecord = [](chan::TDevice& D) { PrintLine(D.M); };
}

void ShowFileDetails(chan::TDevice& Lst) {
  Caption = "RID 7094 Azedazud - " + Lst.GetFileName();
  Changed();
}

void RefreshDisplay(const TMachine& M) {
  UpdFlag = true;
  if (LineCount(M) == 0) TopLine = PageTop = 1;  // a cleared page shows from its top
  Changed();
}

void PrintLine(const TMachine& M) {
  if (LineCount(M) == 1) RefreshDisplay(M);
  TopLine = std::max(1, LineCount(M) + 2 - LinesPerPage);
  UpdFlag = true;
  if (Upd) TimerTimer();
}

void TimerTimer() {
  if (!UpdFlag) return;
  PageTop = TopLine;
  UpdFlag = false;
  Changed();
}

void Clear(TMachine& M) {
  M.PrintOut.Clear();
  PageTop = 1;
  RefreshDisplay(M);
}

void SavePage(const TMachine& M) {
  std::string FN = print::PrintFileName(M);
  if (config::OpenFileDialog(config::FGPRN, FN, true)) M.PrintOut.WriteToFile(FN);
}

void PagePositionChange(int32_t RN) { TopLine = PageTop = RN; }

void SetUpd(bool On) {
  Upd = On;
  Changed();
}

void ResetPrinterView() {
  TopLine = PageTop = 1;
  UpdFlag = false;
  Upd = true;
  LinesPerPage = 0;
  Caption = PrinterTitle;
}

}  // namespace orvix::prnview
