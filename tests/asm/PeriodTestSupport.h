// Helpers for the tests of period source: cards from their fields and the
// assembly of a few cards.
#pragma once
#include <string>
#include <vector>

#include "asm/PeriodAssembly.h"

namespace orvix::test {

// A period card: label from column 1, operation from column 8, variable
// field from column 12.
inline std::string PCard(const std::string& Label, const std::string& Op, const std::string& Field = "") {
  std::string L = Label + std::string(7 - Label.size(), ' ') + Op;
  if (!Field.empty()) L += std::string(L.size() < 11 ? 11 - L.size() : 1, ' ') + Field;
  return L;
}

inline assembler::TPeriodAssembly PeriodLines(const std::vector<std::string>& Lines) {
  return assembler::AssemblePeriod(Lines, "T.S");
}

// The messages of an assembly, one a line.
inline std::string Messages(const assembler::TPeriodAssembly& A) {
  std::string S;
  for (const auto& E : A.Errors) S += E.Text() + "\n";
  return S;
}

}  // namespace orvix::test
