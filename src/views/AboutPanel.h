// What the splash/about panel says about the program: its release and the
// date its executable was made.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace orvix::about {

// The release constants: version, level and the code of the modification letter.
constexpr int RelVer = 3;
constexpr int RelLvl = 3;
constexpr int RelMod = 66;

// "3.3B".
std::string ReleaseText();
// A local date as "DD MMM YYYY", for instance "05 Mar 2025".
std::string DateText(std::time_t T);
// The modification date of the file FN as DateText; empty when the file
// cannot be read.
std::string FileDateText(const std::string& FN);

}  // namespace orvix::about
