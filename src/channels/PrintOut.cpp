#include "channels/PrintOut.h"

#include "channels/XChanDevs.h"

namespace orvix::print {

std::string PrintFileName() {
  const std::string FN = chan::LstDev ? chan::LstDev->FFileNam : std::string();
  return FN.empty() ? "Orv716.PRN" : FN;
}

void SavePrintOut() { PrintOut.SaveToFile(PrintFileName()); }

}  // namespace orvix::print
