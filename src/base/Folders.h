// The folders a machine finds and writes its files in, as the settings give
// them: the search folders for input files and the output folder for what it
// writes. Relative folders are taken from the program's folder.
#pragma once
#include <string>
#include <vector>

namespace orvix::paths {

struct TFolders {
  std::string Output;               // the output folder, without a trailing separator
  std::vector<std::string> Search;  // the search folders, in the order they are searched
};

}  // namespace orvix::paths
