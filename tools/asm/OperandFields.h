// The operand field split at its commas into subfields, and the address,
// tag and decrement subfields (Y,T,D) evaluated into their word parts.
#pragma once
#include <string>
#include <vector>

#include "asm/Expression.h"
#include "processor/UCPUDefs.h"

namespace orvix::assembler {

struct TSubfield {
  std::string Text;
  int Column = 0;  // card column of its first character
};

// "A,,3" at column 16 gives A (16), an empty subfield (18) and 3 (19);
// an empty operand field gives no subfield.
std::vector<TSubfield> SplitSubfields(const std::string& Operand, int Column);

struct TAddressParts {
  TWord Y = 0;  // 15 bits
  TWord T = 0;  // 3 bits
  TWord D = 0;  // 15 bits
  bool HasD = false;  // a third subfield was written
};

// Y,T,D: empty subfields are zero; raises EAsmError when there are more than
// three subfields or a part is out of its range.
TAddressParts EvaluateParts(const std::vector<TSubfield>& Fields, const TExprContext& Ctx);

// A 15-bit field (address or decrement): values -32767 to 32767, negative
// ones as their complement modulo 2^15.
TWord FieldValue15(const TSubfield& F, const TExprContext& Ctx, const char* What);

}  // namespace orvix::assembler
