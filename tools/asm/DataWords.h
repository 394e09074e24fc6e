// The words of the data pseudo-operations OCT, DEC and BCD.
#pragma once
#include <string>
#include <vector>

#include "asm/OperandFields.h"

namespace orvix::assembler {

// OCT: octal digits with an optional sign; a signed number's magnitude is at
// most 35 bits and "-" sets the sign bit, an unsigned one fills 36 bits.
TWord OctalWord(const TSubfield& F);

// DEC: a decimal integer (sign and 35-bit magnitude), or, when the number
// has a decimal point or an E exponent (1.5, -2.5E-3, 1E6), a floating-point
// word.
TWord DecimalWord(const TSubfield& F);

// BCD: column 16 holds the number of words n (1 to 9), columns 17 on hold
// the 6n characters (blanks where the line is shorter), six to a word.
std::vector<TWord> BcdWords(const std::string& Card);

// The BCD code of a text character (lower case taken as upper case), or -1
// for a character that has none.
int BcdCode(char C);

}  // namespace orvix::assembler
