// The printed page: the lines the printer has produced, shared by the
// printer window and the batch runner, written to a print file on request
// and at shutdown.
#pragma once
#include <string>
#include <vector>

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
  // Writes the lines as a text file to the output placement of FN; an empty
  // page writes nothing.
  void SaveToFile(const std::string& FN) const;
  // The same, but an empty page writes an empty file.
  void WriteToFile(const std::string& FN) const;

 private:
  std::vector<std::string> Lines;
};

inline TPrintedPage PrintOut;

// The line that stands for a skip to a new page (a form feed).
inline const std::string PageSkip = "\f";

// The printer's print file: its attached file's name, or "Orv716.PRN".
std::string PrintFileName();
// The page at shutdown: written to the printer's print file (in the output
// folder unless it names another) when it is not empty.
void SavePrintOut();

}  // namespace orvix::print
