// The listing of period source in the layout of IBM's 709 assembler: lines
// of 120 characters, the first the carriage control ("1" a new page). Each
// page starts with the assembly's title cards, "PAGE n" and a blank line,
// then 56 lines:
//   columns 13-17  the location;  19-34 the word (TWordLayout);
//   columns 30-34  the value of ORG, EQU, SYN, DEFINE, BSS, BES and END;
//   columns 37-116 the card (a REM from its column 12 on).
// A line of several words shows the further ones below it, each with its
// location. Each assembly ends with two lines that turn the page. Errors
// follow their line as "***** FILE:LINE:COLUMN: message".
#pragma once
#include <string>

#include "asm/PeriodAssembly.h"

namespace orvix::assembler {

// The octal text of a word in a layout ("-3 00000 4 76060").
std::string WordText(TWord W, TWordLayout Layout);

// Lines end in CR LF.
std::string PeriodListingText(const TPeriodAssembly& A);

}  // namespace orvix::assembler
