// The pseudo-operations of period source:
//   ORG Y       location counter := Y (a negative Y counts down from 2^15:
//               ORG -1000 is 76030); an empty field is 0
//   EQU Y, SYN Y  the label gets the value Y (an empty field is 0)
//   DEFINE N    the label gets the octal number N
//   BSS N, BES N  N words reserved; the label gets the first of them or
//               the location after them
//   OCT a,b,..  one word per octal number; DEC a,b,.. one per decimal number
//   BCD nTEXT   the count digit n in column 12 (1 to 9; 0 or blank for
//               10) then 6n characters from column 13
//   BCI n,TEXT  the count starts the variable field, a comma follows it,
//               then the 6n characters
//   PZE MZE PON MON PTW MTW PTH MTH  Y,T,D  a word with that prefix
//   REM         a remark; TCD Y a transfer card to Y in the middle of a deck
//   FUL         the deck is punched as full cards of 24 words each
//   ABS         absolute assembly (the only kind): nothing to do
//   END Y       the end of one assembly; Y its start address
// The statement that only places words does not move the location counter
// for the others: EQU, SYN, DEFINE, REM, FUL, ABS, TCD, END.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "asm/PeriodCard.h"
#include "processor/UCPUDefs.h"

namespace orvix::assembler {

enum class TPeriodPseudo {
  ORG, EQU, SYN, DEFINE, BSS, BES, OCT, DEC, BCD, BCI, PZE, MZE, PON, MON, PTW, MTW, PTH, MTH,
  REM, TCD, FUL, ABS, END
};

std::optional<TPeriodPseudo> FindPeriodPseudo(const std::string& Name);

// The prefix (0 to 7) of the word pseudo-operations PZE ... MTH, or nothing.
std::optional<int> PseudoPrefix(TPeriodPseudo P);

// The characters of BCD and BCI as words; raises EAsmError for a bad count
// or a character without a BCD code.
std::vector<TWord> PeriodCharacterWords(TPeriodPseudo P, const TPeriodCard& C);

// How many words OCT, DEC, BCD and BCI assemble.
TAddr PeriodDataSize(TPeriodPseudo P, const TPeriodCard& C);

// The words of OCT and DEC.
std::vector<TWord> PeriodNumberWords(TPeriodPseudo P, const TPeriodCard& C);

// DEFINE's octal number.
int64_t DefinedValue(const TPeriodCard& C);

}  // namespace orvix::assembler
