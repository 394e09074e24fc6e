/*
 * Keeps each symbol's value and defining place in two maps under the same name. Define makes both
 * checks before it writes to either, so a refused definition leaves the table as it was.
 */
#include "asm/SymbolTable.h"

#include "asm/AsmError.h"
#include "asm/Expression.h"

namespace orvix::assembler {

void TSymbolTable::Define(const std::string& Name, int64_t V, const std::string& Where, int Column) {
  if (!IsSymbolName(Name))
    throw EAsmError(Column, "Not a symbol: " + Name + " (1 to 6 letters, digits or points, not all digits)");
  // A repeat is refused even with an equal value.
  if (auto It = DefinedAt.find(Name); It != DefinedAt.end())
    throw EAsmError(Column, "Symbol " + Name + " is already defined on " + It->second);
  Value[Name] = V;
  DefinedAt[Name] = Where;
}

std::optional<int64_t> TSymbolTable::Find(const std::string& Name) const {
  auto It = Value.find(Name);
  if (It == Value.end()) return std::nullopt;
  return It->second;
}

}  // namespace orvix::assembler
