// A decimal number as a single-precision floating-point word: sign in S,
// characteristic (binary exponent + 128) in bits 1-8, normalised 27-bit
// fraction in bits 9-35, correctly rounded (halves away from zero). Zero is
// the word with no bit but the sign.
#pragma once
#include <optional>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::assembler {

// The word of (Negative ? -1 : 1) * Digits * 10^Exponent10, where Digits is
// a string of decimal digits; nothing when the characteristic would fall
// outside 0 to 255.
std::optional<TWord> FloatWord(bool Negative, const std::string& Digits, int Exponent10);

}  // namespace orvix::assembler
