/*
 * Encodes one operation and its operand subfields into a 36-bit word. The subfields are first
 * evaluated into address, tag and decrement, then the kind of operation chooses one of four
 * layouts. Operands that do not suit the operation raise EAsmError with the card column concerned.
 */
#include "asm/InstructionWord.h"

#include "asm/AsmError.h"
#include "asm/SourceLine.h"

namespace orvix::assembler {

namespace {

using itab::TInstruction;

constexpr TWord MaxCount = 077;  // bits 12-17 of a normal instruction (VLACMask)

int FieldColumn(const std::vector<TSubfield>& Fields, size_t I, int Default) {
  return I < Fields.size() ? Fields[I].Column : Default;
}

TWord ChannelCommand(const TOpcode& Op, bool Indirect, const TAddressParts& P) {
  TWord W = (TWord(Op.CommandCode) << COpCShft) | (P.D << COpWShft) | (P.T << TagsShft) | P.Y;
  return Indirect ? W | COpFMask : W;
}

TWord Normal(const TOpcode& Op, bool Indirect, const std::vector<TSubfield>& Fields, const TAddressParts& P) {
  const TInstruction& E = *Op.Entries[0];
  TWord W = (TWord(E.OpCode) << IOpCShft) | (P.T << TagsShft) | P.Y;
  // HasD tells a written third subfield from a missing one, so even a written zero is refused
  // where "*" is allowed: the count and the indirect flag share bits 12-13.
  if (P.HasD) {
    if (E.IndAdrEn) throw EAsmError(Fields[2].Column, "No count or decrement with " + Op.Mnemonic);
    if (P.D > MaxCount) throw EAsmError(Fields[2].Column, "Count must be 0 to 63");
    W |= P.D << DecrShft;
  }
  return Indirect ? W | FlagMask : W;
}

TWord Prefix(const TOpcode& Op, const TAddressParts& P) {
  const TInstruction& E = *Op.Entries[0];
  // The prefix is the top three bits of the 12-bit operation code, so 01000 shifted by 9 gives
  // prefix 1.
  return (TWord(E.OpCode >> 9) << COpCShft) | (P.D << DecrShft) | (P.T << TagsShft) | P.Y;
}

TWord Long(const TOpcode& Op, bool Indirect, const std::vector<TSubfield>& Fields, const TAddressParts& P) {
  const TInstruction* E = Op.Entries[0];
  const int AddrCol = FieldColumn(Fields, 0, OperandColumn);
  // With several entries the address only picks the row, unit 2 taking Entries[1]; the row's
  // extension code then fills the address field.
  if (Op.Entries.size() > 1) {
    if (Fields.empty() || P.Y < 1 || P.Y > TWord(Op.Entries.size()))
      throw EAsmError(AddrCol, Op.Mnemonic + " needs a unit number from 1 to " + std::to_string(Op.Entries.size()));
    E = Op.Entries[size_t(P.Y - 1)];
  } else if (P.Y != 0) {
    throw EAsmError(AddrCol, Op.Mnemonic + " takes no address");
  }
  if (P.HasD) throw EAsmError(Fields[2].Column, "No decrement with " + Op.Mnemonic);
  TWord W = (TWord(E->OpCode) << IOpCShft) | (P.T << TagsShft) | E->EOCode;
  return Indirect ? W | FlagMask : W;
}

}  // namespace

TWord EncodeOperation(const TOpcode& Op, bool Indirect, int StarColumn, const std::vector<TSubfield>& Fields,
                      const TExprContext& Ctx) {
  const TAddressParts P = EvaluateParts(Fields, Ctx);
  // Channel commands leave before Entries[0] is read, since they need not have an entry.
  if (Op.Channel) return ChannelCommand(Op, Indirect, P);
  const TInstruction& E = *Op.Entries[0];
  if (Indirect && !E.IndAdrEn) throw EAsmError(StarColumn, "No indirect addressing with " + Op.Mnemonic);
  switch (E.InstForm) {
    case itab::IFSHRT:
      return Prefix(Op, P);
    case itab::IFLONG:
      return Long(Op, Indirect, Fields, P);
    default:
      return Normal(Op, Indirect, Fields, P);
  }
}

}  // namespace orvix::assembler
