// Small text helpers shared by the settings file, the script language and the
// file-name rules.
#pragma once
#include <cstdint>
#include <string>

namespace orvix {

std::string UpperCase(std::string S);
// Case-insensitive equality of ASCII texts.
bool SameText(const std::string& A, const std::string& B);
// S without leading and trailing blanks, tabs and line ends.
std::string Trim(const std::string& S);
// Index of the first occurrence of Sub in S ignoring letter case; npos if none.
size_t FindText(const std::string& S, const std::string& Sub);
// A signed 32-bit integer written as an optional sign and decimal digits, or
// "$" or "0x" and up to eight hexadecimal digits (a value with bit 31 set is
// negative). False when the text is anything else or out of range.
bool StrToInt32(const std::string& S, int32_t& Value);

}  // namespace orvix
