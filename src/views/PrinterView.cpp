/*
 * Keeps the page display in step with the printer. Attach routes the device's notifications here;
 * a printed line moves TopLine, and TimerTimer carries it into PageTop, at once when Upd is
 * ticked, otherwise when it is next called. UpdFlag marks that such a move is waiting.
 */
#include "views/PrinterView.h"

#include <algorithm>

#include "channels/Device.h"
#include "channels/PrintOut.h"
#include "channels/XChanDevs.h"
#include "base/Hooks.h"
#include "operator/Settings.h"

namespace orvix::prnview {

namespace {

constexpr int UpdInterval = 5000;    // ms, with Upd ticked
constexpr int NoUpdInterval = 250;   // ms, without

int32_t LineCount(const TMachine& M) { return static_cast<int32_t>(M.PrintOut.Count()); }

void Changed() { Hooks().PrinterChanged(); }

}  // namespace

int TimerInterval(const TPrinterView& V) { return V.Upd ? UpdInterval : NoUpdInterval; }

void Initialize(TPrinterView& V, TMachine& M) {
  if (M.Registry.LstDev) Attach(V, *M.Registry.LstDev);
}

void Attach(TPrinterView& V, chan::TDevice& Lst) {
  // The callbacks hold a reference to V, so V must live as long as the printer can call them.
  Lst.FOnFileChange = [&V](chan::TDevice& D) { ShowFileDetails(V, D); };
  Lst.FOnStatusChange = [&V](chan::TDevice& D) { RefreshDisplay(V, D.M); };
  Lst.FOnEndOfRecord = [&V](chan::TDevice& D) { PrintLine(V, D.M); };
}

void ShowFileDetails(TPrinterView& V, chan::TDevice& Lst) {
  V.Caption = "RID 7094 Azedazud - " + Lst.GetFileName();
  Changed();
}

void RefreshDisplay(TPrinterView& V, const TMachine& M) {
  V.UpdFlag = true;
  if (LineCount(M) == 0) V.TopLine = V.PageTop = 1;  // a cleared page shows from its top
  Changed();
}

void PrintLine(TPrinterView& V, const TMachine& M) {
  if (LineCount(M) == 1) RefreshDisplay(V, M);
  // Leaves one empty line below the newest: 100 lines on a 60-line display start at 42 and reach
  // 101.
  V.TopLine = std::max(1, LineCount(M) + 2 - V.LinesPerPage);
  V.UpdFlag = true;
  if (V.Upd) TimerTimer(V);
}

void TimerTimer(TPrinterView& V) {
  if (!V.UpdFlag) return;
  V.PageTop = V.TopLine;
  V.UpdFlag = false;
  Changed();
}

void Clear(TPrinterView& V, TMachine& M) {
  M.PrintOut.Clear();
  V.PageTop = 1;
  RefreshDisplay(V, M);
}

void SavePage(const TMachine& M) {
  std::string FN = print::PrintFileName(M);
  if (config::OpenFileDialog(M.Folders, config::FGPRN, FN, true)) M.PrintOut.WriteToFile(M.Folders, FN);
}

// Both are set, so that an update still waiting does not jump back to the old line.
void PagePositionChange(TPrinterView& V, int32_t RN) { V.TopLine = V.PageTop = RN; }

void SetUpd(TPrinterView& V, bool On) {
  V.Upd = On;
  Changed();
}

}  // namespace orvix::prnview
