// Operand expressions: decimal numbers (a leading 0 makes a number octal,
// except in period source, where every number of an expression is decimal),
// symbols, "*" for the location counter, the operators + - * / with the
// usual precedence and a leading sign; "**" standing alone is a zero field.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orvix::assembler {

struct TExprContext {
  int32_t Location = 0;  // value of "*"
  // The value of a symbol, or nothing when it is not defined.
  std::function<std::optional<int64_t>(const std::string&)> Lookup;
  // Only symbols defined on earlier lines count (ORG, EQU, SYN, BSS, BES).
  bool EarlierOnly = false;
  // Numbers are decimal even with a leading 0 (period source: "001" is 1).
  bool DecimalNumbers = false;
};

// Largest magnitude an expression may reach: a 36-bit word.
constexpr int64_t ExprLimit = (int64_t(1) << 36) - 1;

// The value of Text, whose first character is in card column Column.
// Raises EAsmError naming the column of the fault.
int64_t Evaluate(const std::string& Text, int Column, const TExprContext& Ctx);

// Is Text a valid symbol name (1 to 6 letters, digits or points, not all digits)?
bool IsSymbolName(const std::string& Text);

}  // namespace orvix::assembler
