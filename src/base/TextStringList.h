// The shared list of text lines: filled by the script's TEXTLOAD, read by the
// card reader's text-list load and by the BCD text-list writer.
#pragma once
#include <string>
#include <vector>

namespace orvix {

inline std::vector<std::string> TextStringList;

}  // namespace orvix
