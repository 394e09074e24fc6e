/*
 * Packs the variable field of a period statement into a machine word. PeriodParts evaluates the
 * field and brings Y, T and D into their ranges; the packing functions mostly just shift them into
 * place and rely on that. For a table instruction, the form of its row decides the packing.
 */
#include "asm/PeriodWords.h"

#include "asm/AsmError.h"

namespace orvix::assembler {

TWord Field15(int64_t V) { return TWord(V) & AddrMask; }

std::vector<TSubfield> PeriodSubfields(const TPeriodCard& C) { return SplitSubfields(C.Operand, C.OperandColumn); }

TPeriodParts PeriodParts(const TPeriodCard& C, const TExprContext& Ctx) {
  const auto Fields = PeriodSubfields(C);
  // The column before the fourth subfield is that of the comma in front of it.
  if (Fields.size() > 3) throw EAsmError(Fields[3].Column - 1, "Too many subfields: at most address, tag, decrement");
  auto Value = [&](size_t I) -> int64_t {
    // A missing or empty subfield counts as 0, so "Y,,D" has tag 0.
    if (I >= Fields.size() || Fields[I].Text.empty()) return 0;
    return Evaluate(Fields[I].Text, Fields[I].Column, Ctx);
  };
  TPeriodParts P;
  P.Y = Field15(Value(0));
  const int64_t T = Value(1);
  // An absent tag is 0 and passes, so Fields[1] exists whenever this raises.
  if (T < 0 || T > 7) throw EAsmError(Fields[1].Column, "Tag must be 0 to 7");
  P.T = T;
  P.D = Field15(Value(2));
  return P;
}

TWord PrefixWord(int Prefix, const TPeriodParts& P) {
  return (TWord(Prefix) << COpCShft) | (P.D << DecrShft) | (P.T << TagsShft) | P.Y;
}

TWord PeriodSelect(TWord Select, const TPeriodParts& P) {
  // The sum is cut to 15 bits before it is put back, so a carry cannot reach the tag.
  return (Select & ~AddrMask) | (P.T << TagsShft) | Field15(int64_t(Select & AddrMask) + int64_t(P.Y));
}

TWord PeriodInstruction(const TOpcode& Op, const TPeriodCard& C, const TPeriodParts& P) {
  if (Op.Channel) return PrefixWord(Op.CommandCode, P) | (C.Indirect ? FlagMask : 0);
  const itab::TInstruction& E = *Op.Entries[0];
  if (C.Indirect && !E.IndAdrEn)
    throw EAsmError(C.OperationEnd, "No indirect addressing with " + Op.Mnemonic);
  switch (E.InstForm) {
    case itab::IFSHRT:
      // Dropping the low nine bits of the operation code leaves the sign and bits 1 and 2: 03000
      // gives prefix 3.
      return PrefixWord(E.OpCode >> 9, P);
    case itab::IFLONG: {
      // Rows with unit numbers count from the first row's address less one.
      const TWord Base = E.EOCode - (Op.Entries.size() > 1 ? 1 : 0);
      // With a base of 00160, an address field of 3 gives 00163.
      return (TWord(E.OpCode) << IOpCShft) | (P.T << TagsShft) | Field15(int64_t(Base) + int64_t(P.Y));
    }
    default:
      // The decrement is ORed, not added: a bit set in both it and the operation stays set and
      // nothing carries.
      return (TWord(E.OpCode) << IOpCShft) | (P.D << DecrShft) | (P.T << TagsShft) | P.Y |
             (C.Indirect ? FlagMask : 0);
  }
}

}  // namespace orvix::assembler
