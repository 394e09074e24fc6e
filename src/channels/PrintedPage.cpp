#include "channels/PrintedPage.h"

#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"

namespace orvix::print {

void TPrintedPage::SaveToFile(const std::string& FN) const {
  if (!Lines.empty()) WriteToFile(FN);
}

void TPrintedPage::WriteToFile(const std::string& FN) const { WriteLinesAtomic(paths::OutputFilePath(FN), Lines); }

std::string PrintFileName() {
  const std::string FN = chan::LstDev ? chan::LstDev->FFileNam : std::string();
  return FN.empty() ? "Orv716.PRN" : FN;
}

void SavePrintOut() { PrintOut.SaveToFile(PrintFileName()); }

}  // namespace orvix::print
