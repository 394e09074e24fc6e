/*
 * Looks for the first card with a form foreign to Orvix's dialect. PeriodClue reads each line as a
 * period card and hands it to PeriodForm, which judges the operation first and the columns of
 * label and variable field after it.
 */
#include "asm/Dialect.h"

#include "asm/AsmError.h"
#include "asm/OpcodeTable.h"
#include "asm/PeriodCard.h"
#include "asm/PeriodIoOps.h"
#include "asm/PeriodPseudoOps.h"
#include "asm/PseudoOps.h"
#include "asm/SourceLine.h"

namespace orvix::assembler {

namespace {

// What the card has that Orvix's dialect does not read, or "".
std::string PeriodForm(const TPeriodCard& C, const TOpcodeTable& Ops) {
  const std::string& Op = C.Operation;
  // An operation unknown to both dialects, such as a misspelled one, is no clue, and its columns
  // are not looked at.
  if (!Op.empty() && !Ops.Find(Op) && !FindPseudo(Op)) {
    if (PeriodIoWord(Op)) return "the select " + Op;
    if (FindPeriodPseudo(Op)) return "the pseudo-operation " + Op;
    return "";
  }
  if (C.Card[0] == ' ' && !C.Label.empty()) return "the label " + C.Label + " after column 1";
  // Column 0 means that the card has no variable field.
  if (C.OperandColumn != 0 && C.OperandColumn < OperandColumn) {
    if (Op.empty()) return "a word without an operation";
    return "the variable field in column " + std::to_string(C.OperandColumn);
  }
  return "";
}

}  // namespace

std::optional<TDialectClue> PeriodClue(const std::vector<std::string>& Lines) {
  const TOpcodeTable Ops;
  for (size_t I = 0; I < Lines.size(); ++I) {
    try {
      const TPeriodCard C = ReadPeriodCard(Lines[I], int(I) + 1);
      // Remarks are free text, so their columns prove nothing.
      if (C.Comment || C.Operation == "REM") continue;
      const std::string What = PeriodForm(C, Ops);
      if (!What.empty()) return TDialectClue{int(I) + 1, What};
    } catch (const EAsmError&) {
      // not a card of either dialect: the assembly reports it
    }
  }
  return std::nullopt;
}

}  // namespace orvix::assembler
