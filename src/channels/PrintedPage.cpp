#include "channels/PrintedPage.h"

#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"

namespace orvix::print {

void TPrintedPage::SaveToFile(const std::string& FN) const {
  if (!Lines.empty()) WriteToFile(FN);
}

void TPrintedPage::WriteToFile(const std::string& FN) const { WriteLinesAtomic(paths::OutputFilePath(FN), Lines); }

void SavePrintOut() {
  const std::string FN = chan::LstDev ? chan::LstDev->FFileNam : std::string();
  PrintOut.SaveToFile(FN.empty() ? "Orv716.PRN" : FN);
}

}  // namespace orvix::print
