// SHA-256 (FIPS 180-4), for telling whether a file is still the one a saved
// machine state names.
#pragma once
#include <string>

namespace orvix {

// The digest of Data as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& Data);

}  // namespace orvix
