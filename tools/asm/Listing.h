// The assembly listing: for every source line its location, the octal words
// assembled and the line itself, each error below its line; then the symbol
// table, the start address and the number of errors.
#pragma once
#include <string>

#include "asm/Assembler.h"

namespace orvix::assembler {

// Lines end in CR LF.
std::string ListingText(const TAssembly& A);

}  // namespace orvix::assembler
