// A tape image as text, one record a line: a BCD record (every frame of even
// parity) as its characters, a binary record as octal words, a tape mark as
// "*EOF*".
#pragma once
#include <string>
#include <vector>

namespace orvix::tape {

// The lines of the medium M (P7B frames, as a drive holds them).
std::vector<std::string> TapeListing(const std::string& M);

}  // namespace orvix::tape
