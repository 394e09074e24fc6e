// The two-pass assembler: the first pass reads every line, lays out the
// location counter and defines the labels; the second builds the words.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "asm/AsmError.h"
#include "asm/ProgramImage.h"
#include "asm/SymbolTable.h"

namespace orvix::assembler {

// One source line as the listing shows it.
struct TListingLine {
  std::string File;          // the source file the line comes from
  int Number = 0;            // its line number in that file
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

// A source file brought in by INCLUDE: its name as the messages show it and
// its lines.
struct TIncludedFile {
  std::string File;
  std::vector<std::string> Lines;
};
// Reads the file Name that an INCLUDE in the file From asks for; raises
// EFileError when it cannot be read.
using TSourceReader = std::function<TIncludedFile(const std::string& Name, const std::string& From)>;
// The reader of files on disk: a name without a folder of its own is taken
// from the folder of the including file.
TIncludedFile ReadIncludedFile(const std::string& Name, const std::string& From);

// How deep INCLUDEs may nest (an included file that includes itself stops here).
constexpr int MaxIncludeDepth = 8;
// How many lines a program may have with all it includes: files that include
// others more than once would otherwise multiply at every level.
constexpr size_t MaxProgramLines = 100000;

// Assembles the lines of a source file named File (the name is used in the
// error messages); INCLUDE statements read their files through Reader.
// Needs the instruction and command tables (itab::InstInit, chan::SetupCommands).
TAssembly Assemble(const std::vector<std::string>& Lines, const std::string& File,
                   const TSourceReader& Reader = ReadIncludedFile);

// The location the loader takes for its transfer to the start address: a
// program cannot assemble a word there.
constexpr TAddr LoaderEntry = 1;

}  // namespace orvix::assembler
