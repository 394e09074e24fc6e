// The printer window as the core keeps it: which line of the printed page
// (Machine.PrintOut) the page display shows, whether it follows every printed
// line, and the window's caption. The printer's notifications keep it in
// step; the window is told of every change through the PrinterChanged hook.
#pragma once
#include <cstdint>
#include <string>

namespace orvix {
struct TMachine;
}

namespace orvix::chan {
class TDevice;
}

namespace orvix::prnview {

// The printer window as it starts.
struct TPrinterView {
  int32_t TopLine = 1;       // the line to show from at the next update
  bool UpdFlag = false;      // the page is to be shown from TopLine
  bool Upd = true;           // the Upd box: the page follows every printed line
  int32_t LinesPerPage = 0;  // lines the page display holds
  int32_t PageTop = 1;       // the line the page display shows from
  std::string Caption = "IBM 716 Line Printer";
};

// The update timer's interval for the Upd box (the timer itself never runs).
int TimerInterval(const TPrinterView& V);

// The window's start-up: the notifications of M's printer go to view V.
void Initialize(TPrinterView& V, TMachine& M);
// Installs the notifications of printer Lst (a printer created later included).
void Attach(TPrinterView& V, chan::TDevice& Lst);

// Notifications: the print file's name; the printer's status; a line printed
// (on the page of M).
void ShowFileDetails(TPrinterView& V, chan::TDevice& Lst);
void RefreshDisplay(TPrinterView& V, const TMachine& M);
void PrintLine(TPrinterView& V, const TMachine& M);
// The update timer: shows the page from TopLine when an update is due.
void TimerTimer(TPrinterView& V);
// Empties the page of M and shows it from line 1.
void Clear(TPrinterView& V, TMachine& M);
// Save Page: the page written as a text file where the operator chooses in
// the save dialog (starting in the output folder at the print file's name);
// nothing when the dialog is cancelled.
void SavePage(const TMachine& M);
// The page display scrolled to line RN.
void PagePositionChange(TPrinterView& V, int32_t RN);
void SetUpd(TPrinterView& V, bool On);

}  // namespace orvix::prnview
