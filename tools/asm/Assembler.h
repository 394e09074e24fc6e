// The two-pass assembler: the first pass reads every line, lays out the
// location counter and defines the labels; the second builds the words.
#pragma once
#include <string>
#include <vector>

#include "asm/AsmError.h"
#include "asm/ProgramImage.h"
#include "asm/SymbolTable.h"

namespace orvix::assembler {

// One source line as the listing shows it.
struct TListingLine {
  int Number = 0;
  std::string Text;
  bool HasLocation = false;  // the location column is filled
  TAddr Location = 0;        // the first word's location, or the value shown
  std::vector<TWord> Words;  // the words assembled, or a value shown as a word
  std::vector<TAsmError> Errors;
};

struct TAssembly {
  std::string File;
  std::vector<TListingLine> Lines;
  TProgramImage Image;
  TSymbolTable Symbols;
  std::vector<TAsmError> Errors;  // in line order
  bool Ok() const { return Errors.empty(); }
};

// Assembles the lines of a source file named File (the name is used in the
// error messages). Needs the instruction and command tables
// (itab::InstInit, chan::SetupCommands).
TAssembly Assemble(const std::vector<std::string>& Lines, const std::string& File);

// The location the loader takes for its transfer to the start address: a
// program cannot assemble a word there.
constexpr TAddr LoaderEntry = 1;

}  // namespace orvix::assembler
