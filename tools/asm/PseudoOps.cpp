/*
 * Handles pseudo-operations in two steps: PseudoLayout tells a statement's size, origin and label
 * value, PseudoWords makes its words. Both take the number of words from the same split or from
 * BcdWords, which keeps addresses and words in step. The layout step also makes checks that the
 * other does not repeat, such as refusing OCT without a number.
 */
#include "asm/PseudoOps.h"

#include <map>

#include "asm/AsmError.h"
#include "asm/DataWords.h"
#include "asm/OperandFields.h"

namespace orvix::assembler {

namespace {

const std::map<std::string, TPseudo> Names = {
    {"ORG", TPseudo::ORG}, {"EQU", TPseudo::EQU}, {"SYN", TPseudo::SYN}, {"BSS", TPseudo::BSS},
    {"BES", TPseudo::BES}, {"OCT", TPseudo::OCT}, {"DEC", TPseudo::DEC}, {"BCD", TPseudo::BCD},
    {"PZE", TPseudo::PZE}, {"MZE", TPseudo::MZE}, {"REM", TPseudo::REM}, {"END", TPseudo::END}};

// The one expression a pseudo-operation needs.
int64_t OneValue(const TSourceLine& L, const TExprContext& Ctx) {
  const auto Fields = SplitSubfields(L.Operand, OperandColumn);
  if (Fields.empty() || Fields[0].Text.empty()) throw EAsmError(OperandColumn, L.Operation + " needs an operand");
  // The error points at the comma before the second operand.
  if (Fields.size() > 1) throw EAsmError(Fields[1].Column - 1, L.Operation + " takes one operand");
  return Evaluate(Fields[0].Text, Fields[0].Column, Ctx);
}

// Tests the 64-bit value before it is narrowed to an address, so a negative or large one raises
// instead of being cut. Max itself is allowed.
TAddr InRange(int64_t V, int64_t Max, const char* What) {
  if (V < 0 || V > Max) throw EAsmError(OperandColumn, std::string(What) + " out of range: " + std::to_string(V));
  return TAddr(V);
}

// Counts the numbers without converting them; a malformed one is noticed only in PseudoWords.
TAddr CountOfNumbers(const TSourceLine& L) {
  const auto Fields = SplitSubfields(L.Operand, OperandColumn);
  if (Fields.empty()) throw EAsmError(OperandColumn, L.Operation + " needs at least one number");
  return TAddr(Fields.size());
}

}  // namespace

std::optional<TPseudo> FindPseudo(const std::string& Name) {
  auto It = Names.find(Name);
  if (It == Names.end()) return std::nullopt;
  return It->second;
}

TLayout PseudoLayout(TPseudo P, const TSourceLine& L, const TExprContext& Ctx) {
  TLayout Lay;
  switch (P) {
    case TPseudo::ORG:
      Lay.Origin = InRange(OneValue(L, Ctx), AddrMask, "Origin");
      // The label gets the new origin, not the location before the statement.
      Lay.LabelValue = *Lay.Origin;
      break;
    case TPseudo::EQU:
    case TPseudo::SYN:
      if (L.Label.empty()) throw EAsmError(LabelColumn, L.Operation + " needs a label");
      // Unlike an origin or a block size, this value has no range check here and may be negative.
      Lay.LabelValue = OneValue(L, Ctx);
      break;
    case TPseudo::BSS:
    case TPseudo::BES:
      Lay.Size = InRange(OneValue(L, Ctx), MaxCore, "Block size");
      Lay.Reserves = true;
      // For a block of octal 10 words at 00100 the label of BES is 00110. BSS sets no label value.
      if (P == TPseudo::BES) Lay.LabelValue = Ctx.Location + Lay.Size;
      break;
    case TPseudo::OCT:
    case TPseudo::DEC:
      Lay.Size = CountOfNumbers(L);
      break;
    case TPseudo::BCD:
      // The words are made just to be counted, so a card that BcdWords refuses already fails
      // during layout.
      Lay.Size = TAddr(BcdWords(L.Card).size());
      break;
    case TPseudo::PZE:
    case TPseudo::MZE:
      // One word whatever the field holds. The field is not evaluated here, so its symbols need no
      // value yet.
      Lay.Size = 1;
      break;
    case TPseudo::REM:
    case TPseudo::END:
      break;
  }
  return Lay;
}

std::vector<TWord> PseudoWords(TPseudo P, const TSourceLine& L, const TExprContext& Ctx) {
  std::vector<TWord> Words;
  const auto Fields = SplitSubfields(L.Operand, OperandColumn);
  switch (P) {
    case TPseudo::OCT:
      for (const auto& F : Fields) Words.push_back(OctalWord(F));
      break;
    case TPseudo::DEC:
      for (const auto& F : Fields) Words.push_back(DecimalWord(F));
      break;
    case TPseudo::BCD:
      Words = BcdWords(L.Card);
      break;
    case TPseudo::PZE:
    case TPseudo::MZE: {
      const TAddressParts A = EvaluateParts(Fields, Ctx);
      // MZE differs from PZE only in the sign bit; decrement, tag and address are packed alike.
      Words.push_back((P == TPseudo::MZE ? PBitMask : 0) | (A.D << DecrShft) | (A.T << TagsShft) | A.Y);
      break;
    }
    // The remaining operations only affect the layout and give an empty list.
    default:
      break;
  }
  return Words;
}

}  // namespace orvix::assembler
