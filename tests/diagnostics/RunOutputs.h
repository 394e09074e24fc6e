// What a batch run of period software leaves to compare with the machine's
// own outputs: the page's lines and the state the batch runner printed.
#pragma once
#include <string>
#include <vector>

#include "base/FileIO.h"

namespace orvix::test {

inline std::string RightTrimmed(std::string S) {
  S.erase(S.find_last_not_of(" \r\f") + 1);  // a page skip is no text
  return S;
}

// The lines of a page that are not empty, without the blanks at their ends;
// none when the file is missing (nothing was printed).
inline std::vector<std::string> NonEmptyLines(const std::string& File) {
  std::vector<std::string> Lines;
  if (!FileExists(File)) return Lines;
  for (const std::string& L : ReadLines(File))
    if (!RightTrimmed(L).empty()) Lines.push_back(RightTrimmed(L));
  return Lines;
}

// The value of NAME=VALUE in the state the batch runner printed.
inline std::string StateValue(const std::string& Output, const std::string& Name) {
  const std::string Key = "\n" + Name + "=";
  const size_t At = ("\n" + Output).find(Key);
  if (At == std::string::npos) return "(missing)";
  const size_t From = At + Key.size() - 1;
  return Output.substr(From, Output.find('\n', From) - From);
}

}  // namespace orvix::test
