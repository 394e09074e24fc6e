// A printed page: the lines a printer has produced.
#pragma once
#include <string>
#include <vector>

#include "base/Folders.h"

namespace orvix::print {

class TPrintedPage {
 public:
  void Add(const std::string& Line) { Lines.push_back(Line); }
  // Prints Text on the last line from position At (0-based), blank-filled.
  void ExtendLast(size_t At, const std::string& Text) {
    std::string& L = Lines.back();
    if (L.size() < At) L.resize(At, ' ');
    L.replace(At, std::string::npos, Text);
  }
  void Clear() { Lines.clear(); }
  bool Empty() const { return Lines.empty(); }
  size_t Count() const { return Lines.size(); }
  const std::vector<std::string>& GetLines() const { return Lines; }
  // The lines for a record view that shows them (the view never changes them).
  std::vector<std::string>* Records() { return &Lines; }
  // Writes the lines as a text file to the output placement of FN among the
  // folders F; an empty page writes nothing.
  void SaveToFile(const paths::TFolders& F, const std::string& FN) const;
  // The same, but an empty page writes an empty file.
  void WriteToFile(const paths::TFolders& F, const std::string& FN) const;

 private:
  std::vector<std::string> Lines;
};

// The line that stands for a skip to a new page (a form feed).
constexpr const char* PageSkip = "\f";

}  // namespace orvix::print
