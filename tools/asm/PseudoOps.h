// The pseudo-operations: what each does to the location counter and its
// label in the first pass, and the words it assembles in the second.
//
//   ORG Y      location counter := Y; the label gets Y
//   EQU Y      the label (required) gets the value Y
//   SYN Y      the same as EQU
//   BSS N      reserves N words; the label gets the first of them
//   BES N      reserves N words; the label gets the location after them
//   OCT a,b,.. one word per octal number
//   DEC a,b,.. one word per decimal integer or floating-point number
//   BCD nTEXT  n words of six characters (count in column 16)
//   PZE Y,T,D  a word with plus sign, decrement, tag and address
//   MZE Y,T,D  the same with minus sign
//   REM        a remark: nothing assembled
//   END Y      the end of the source; Y is the start address
// The operands of ORG, EQU, SYN, BSS and BES may use only symbols defined on
// earlier lines.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "asm/Expression.h"
#include "asm/SourceLine.h"
#include "processor/UCPUDefs.h"

namespace orvix::assembler {

enum class TPseudo { ORG, EQU, SYN, BSS, BES, OCT, DEC, BCD, PZE, MZE, REM, END };

std::optional<TPseudo> FindPseudo(const std::string& Name);

// The first-pass effect of a pseudo-operation at location Location.
struct TLayout {
  TAddr Size = 0;                    // words taken from the location counter
  std::optional<TAddr> Origin;       // new location counter (ORG)
  std::optional<int64_t> LabelValue; // the label's value when it is not the location
  bool Reserves = false;             // BSS, BES: the words are reserved, not assembled
};
// Raises EAsmError for a bad operand.
TLayout PseudoLayout(TPseudo P, const TSourceLine& L, const TExprContext& Ctx);

// The words of OCT, DEC, BCD, PZE and MZE (none for the others).
std::vector<TWord> PseudoWords(TPseudo P, const TSourceLine& L, const TExprContext& Ctx);

}  // namespace orvix::assembler
