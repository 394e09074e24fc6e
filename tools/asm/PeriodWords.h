// The words of period statements from their variable fields. A field is
// up to three subfields, address, tag and decrement (Y,T,D), each an
// expression; address and decrement are taken modulo 2^15, so -1 is 77777
// and 155*512 is 33000, as IBM's assembler took them.
//
//   instructions  operation code in S,1-11, tag, address; a decrement is
//                 ORed into bits 3-17 (HTR 0,0,35*512 is 0430 00 0 00000);
//                 "*" after the operation sets the indirect flag;
//   prefix forms  (TXI TIX TXH TXL TNX STR, the channel commands, and PZE,
//                 PON, PTW, PTH, MZE, MON, MTW, MTH) prefix in S,1,2 then
//                 decrement, tag, address;
//   +0760/-0760   the row's address plus the address field (SWT 3 is
//                 +0760 00163);
//   selects       RTBB 1 and the others of PeriodIoOps.h.
#pragma once
#include <string>
#include <vector>

#include "asm/Expression.h"
#include "asm/OpcodeTable.h"
#include "asm/OperandFields.h"
#include "asm/PeriodCard.h"

namespace orvix::assembler {

struct TPeriodParts {
  TWord Y = 0, T = 0, D = 0;
};

// The subfields of the card's variable field.
std::vector<TSubfield> PeriodSubfields(const TPeriodCard& C);

// Y,T,D of the variable field; raises EAsmError for more than three
// subfields or a tag outside 0 to 7.
TPeriodParts PeriodParts(const TPeriodCard& C, const TExprContext& Ctx);

// An expression's value as a 15-bit field.
TWord Field15(int64_t V);

// A word with prefix Prefix (0 to 7: sign and bits 1, 2).
TWord PrefixWord(int Prefix, const TPeriodParts& P);

// The word of a machine instruction or channel command of the table.
TWord PeriodInstruction(const TOpcode& Op, const TPeriodCard& C, const TPeriodParts& P);

// The word of a select (PeriodIoWord) with its unit.
TWord PeriodSelect(TWord Select, const TPeriodParts& P);

}  // namespace orvix::assembler
