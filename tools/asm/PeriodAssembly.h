// Period source assembled: one or more assemblies ("parts"), each ended by
// its END, each with its own symbols and location counter, listed and
// punched one after the other as IBM's assembler did.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "asm/AsmError.h"
#include "asm/SymbolTable.h"
#include "processor/UCPUDefs.h"

namespace orvix::assembler {

// How the listing shows a line's words.
enum class TWordLayout {
  Instruction,  //  0762 00 0 01321   sign, operation, bits 12-17, tag, address
  Prefix,       // -3 00000 4 76060   prefix, decrement, tag, address
  Signed,       // +000000000003      OCT and DEC
  Characters,   //  606060606060      BCD and BCI
  Indicators,   //  0055 00  000001   operation and an 18-bit field (SIR, RIR ...)
};

enum class TLineShow {
  Statement,  // location, words or value, the card
  Remark,     // REM: the card from column 12 on
  Comment,    // "*" in column 1
  Hidden,     // not listed (FUL, ABS, the heading cards, an empty line)
};

struct TPeriodLine {
  int Number = 0;    // line number in the source file
  std::string Card;  // 80 columns
  TLineShow Show = TLineShow::Statement;
  bool HasLocation = false;
  TAddr Location = 0;
  std::vector<TWord> Words;
  TWordLayout Layout = TWordLayout::Instruction;
  std::optional<TAddr> Value;  // shown in place of a word: ORG, EQU, SYN, DEFINE, BSS, BES, END
  std::vector<TAsmError> Errors;
};

// What the deck holds, in the order of the source: words to load at an
// address, or a transfer card (TCD).
struct TPunch {
  bool Transfer = false;
  TAddr Address = 0;
  std::vector<TWord> Words;
};

struct TPeriodPart {
  std::vector<std::string> Heading;  // the title cards at its head
  std::vector<TPeriodLine> Lines;
  std::vector<TPunch> Punches;
  TAddr Start = 0;         // END's address
  bool FullCards = false;  // FUL: punched 24 words a card, no loader words
  TSymbolTable Symbols;
};

struct TPeriodAssembly {
  std::string File;
  std::vector<TPeriodPart> Parts;
  std::vector<TAsmError> Errors;  // in line order
  bool Ok() const { return Errors.empty(); }
};

// Assembles the lines of period source named File (the name is used in the
// messages). Needs the instruction and command tables.
TPeriodAssembly AssemblePeriod(const std::vector<std::string>& Lines, const std::string& File);

}  // namespace orvix::assembler
