/*
 * Resolves the name among the folders, then writes the lines in one call; SaveToFile adds just the
 * empty-page check before it.
 */
#include "channels/PrintedPage.h"

#include "base/FileIO.h"
#include "base/FilePaths.h"

namespace orvix::print {

void TPrintedPage::SaveToFile(const paths::TFolders& F, const std::string& FN) const {
  if (!Lines.empty()) WriteToFile(F, FN);
}

void TPrintedPage::WriteToFile(const paths::TFolders& F, const std::string& FN) const {
  WriteLinesAtomic(paths::OutputFilePath(F, FN), Lines);
}

}  // namespace orvix::print
