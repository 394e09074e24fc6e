#include "channels/PrintedPage.h"

#include "base/FileIO.h"
#include "base/FilePaths.h"

namespace orvix::print {

void TPrintedPage::SaveToFile(const std::string& FN) const {
  if (!Lines.empty()) WriteToFile(FN);
}

void TPrintedPage::WriteToFile(const std::string& FN) const { WriteLinesAtomic(paths::OutputFilePath(FN), Lines); }

}  // namespace orvix::print
