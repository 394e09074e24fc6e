// The script editor's column ruler and line-number list.
#pragma once
#include <string>
#include <vector>

namespace orvix::editor {

// The ruler's upper line: for each group of ten columns nine blanks and the
// group's digit 1 to 9, the tenth group ending in H (100 columns).
std::string RulerScale();
// The ruler's lower line: "1234567890" ten times.
std::string RulerDigits();
// The line-number list for LC lines: "1" to LC.
std::vector<std::string> LineNumbers(int LC);

}  // namespace orvix::editor
