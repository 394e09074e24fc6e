// Helpers for the assembler tests: card-image lines from their fields and
// assembly of a source held in a string.
#pragma once
#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "base/FileIO.h"

namespace orvix::test {

// A card-image line: label in columns 1-6, operation from 8, operand from 16.
inline std::string Card(const std::string& Label, const std::string& Op, const std::string& Operand = "") {
  std::string L = Label + std::string(7 - Label.size(), ' ') + Op;
  if (!Operand.empty()) L += std::string(15 - L.size(), ' ') + Operand;
  return L;
}

inline assembler::TAssembly AssembleText(const std::string& Source, const std::string& File = "T.ASM") {
  return assembler::Assemble(SplitLines(Source), File);
}

inline assembler::TAssembly AssembleLines(const std::vector<std::string>& Lines, const std::string& File = "T.ASM") {
  return assembler::Assemble(Lines, File);
}

// The words a one-statement program assembles (ORG 100, the statement, END).
inline std::vector<TWord> WordsOf(const std::string& Op, const std::string& Operand,
                                  std::string* Errors = nullptr) {
  const auto A = AssembleLines({Card("", "ORG", "0100"), Card("", Op, Operand), Card("", "END")});
  if (Errors)
    for (const auto& E : A.Errors) *Errors += E.Text() + "\n";
  return A.Lines[1].Words;
}

}  // namespace orvix::test
