/*
 * Saves the machine's page under its printer's file name; a null printer and an empty name both
 * get the default.
 */
#include "channels/PrintOut.h"

#include "channels/XChanDevs.h"

namespace orvix::print {

std::string PrintFileName(const TMachine& M) {
  const chan::TDevice* Printer = M.Registry.LstDev;
  const std::string FN = Printer ? Printer->FFileNam : std::string();
  return FN.empty() ? "Orv716.PRN" : FN;
}

void SavePrintOut(TMachine& M) { M.PrintOut.SaveToFile(M.Folders, PrintFileName(M)); }

}  // namespace orvix::print
