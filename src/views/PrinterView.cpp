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

int32_t LineCount() { return static_cast<int32_t>(Machine.PrintOut.Count()); }

void Changed() { Hooks().PrinterChanged(); }

}  // namespace

int TimerInterval() { return Upd ? UpdInterval : NoUpdInterval; }

void Initialize() {
  if (chan::LstDev) Attach(*chan::LstDev);
}

void Attach(chan::TDevice& Lst) {
  Lst.FOnFileChange = ShowFileDetails;
  Lst.FOnStatusChange = [](chan::TDevice&) { RefreshDisplay(); };
  Lst.FOnEndOfRecord = [](chan::TDevice&) { PrintLine(); };
}

void ShowFileDetails(chan::TDevice& Lst) {
  Caption = "RID 7094 Azedazud - " + Lst.GetFileName();
  Changed();
}

void RefreshDisplay() {
  UpdFlag = true;
  if (LineCount() == 0) TopLine = PageTop = 1;  // a cleared page shows from its top
  Changed();
}

void PrintLine() {
  if (LineCount() == 1) RefreshDisplay();
  TopLine = std::max(1, LineCount() + 2 - LinesPerPage);
  UpdFlag = true;
  if (Upd) TimerTimer();
}

void TimerTimer() {
  if (!UpdFlag) return;
  PageTop = TopLine;
  UpdFlag = false;
  Changed();
}

void Clear() {
  Machine.PrintOut.Clear();
  PageTop = 1;
  RefreshDisplay();
}

void SavePage() {
  std::string FN = print::PrintFileName(Machine);
  if (config::OpenFileDialog(config::FGPRN, FN, true)) Machine.PrintOut.WriteToFile(FN);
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
