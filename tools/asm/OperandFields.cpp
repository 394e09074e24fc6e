/*
 * Cuts an operand field at its commas, keeping the card column of each piece for error messages,
 * and evaluates the pieces into address, tag and decrement.
 */
#include "asm/OperandFields.h"

#include "asm/AsmError.h"

namespace orvix::assembler {

std::vector<TSubfield> SplitSubfields(const std::string& Operand, int Column) {
  std::vector<TSubfield> Fields;
  if (Operand.empty()) return Fields;
  size_t Start = 0;
  for (;;) {
    const size_t Comma = Operand.find(',', Start);
    // For the last piece Comma is npos, and substr stops at the end of the text. A comma at the
    // end still gives a last, empty subfield.
    Fields.push_back({Operand.substr(Start, Comma - Start), Column + int(Start)});
    if (Comma == std::string::npos) return Fields;
    Start = Comma + 1;
  }
}

TWord FieldValue15(const TSubfield& F, const TExprContext& Ctx, const char* What) {
  if (F.Text.empty()) return 0;
  const int64_t V = Evaluate(F.Text, F.Column, Ctx);
  if (V > 077777 || V < -077777)
    throw EAsmError(F.Column, std::string(What) + " out of range: " + std::to_string(V));
  // The mask makes the complement: -1 becomes 77777.
  return V & AddrMask;
}

TAddressParts EvaluateParts(const std::vector<TSubfield>& Fields, const TExprContext& Ctx) {
  TAddressParts P;
  if (Fields.size() > 3) throw EAsmError(Fields[3].Column, "Too many subfields: at most address, tag, decrement");
  if (Fields.size() > 0) P.Y = FieldValue15(Fields[0], Ctx, "Address");
  if (Fields.size() > 1 && !Fields[1].Text.empty()) {
    const int64_t T = Evaluate(Fields[1].Text, Fields[1].Column, Ctx);
    if (T < 0 || T > 7) throw EAsmError(Fields[1].Column, "Tag must be 0 to 7");
    P.T = T;
  }
  if (Fields.size() > 2) {
    P.D = FieldValue15(Fields[2], Ctx, "Decrement");
    // Set for an empty third subfield too, so "A,," counts as a written decrement of 0.
    P.HasD = true;
  }
  return P;
}

}  // namespace orvix::assembler
