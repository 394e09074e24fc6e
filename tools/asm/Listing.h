// The assembly listing: for every source line its location, the octal words
// assembled and the line itself, each error below its line, the name of the
// file where the lines of an included file begin and end; then the symbol
// table, the start address and the number of errors.
#pragma once
#include <string>

#include "asm/Assembler.h"

namespace orvix::assembler {

// Lines end in CR LF.
std::string ListingText(const TAssembly& A);

}  // namespace orvix::assembler
