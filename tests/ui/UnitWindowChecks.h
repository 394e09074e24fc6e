// What the printer and tape drives windows show, for the desktop tests.
#pragma once
#include <QString>
#include <string>

#include "channels/ui/FPrinter.h"
#include "channels/ui/FTapeDrives.h"
#include "channels/ui/FTapeUnit.h"
#include "desktop/ui/UnitRecordDisplay.h"

namespace orvix::test {

// Does a line of the printer window's page hold Line?
inline bool PageHolds(ui::TPrinterForm& P, const std::string& Line) {
  const auto* Lines = P.Page->Records();
  if (!Lines) return false;
  for (const std::string& L : *Lines)
    if (L.find(Line) != std::string::npos) return true;
  return false;
}

// The panel of the drive named Drive (e.g. "B1"), null when none shows it.
inline ui::TTapeUnitForm* PanelOf(ui::TTapeDrivesForm& T, const QString& Drive) {
  for (ui::TTapeUnitForm* U : T.DriveForms)
    if (U->LACUU->text().startsWith(Drive)) return U;
  return nullptr;
}

}  // namespace orvix::test
