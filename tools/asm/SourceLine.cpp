/*
 * Cuts a source line into label, operation and operand by card column, raising EAsmError with the
 * offending column when the layout is wrong. ReadSourceLine first pads the line to a full card,
 * then settles comment lines, and only then takes the fields from left to right, so the leftmost
 * bad field is the one reported.
 */
#include "asm/SourceLine.h"

#include "asm/AsmError.h"

namespace orvix::assembler {

namespace {

std::string Upper(std::string S) {
  for (char& C : S)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return S;
}

// Columns From..To (1-based) of the card.
std::string Columns(const std::string& Card, int From, int To) {
  return Card.substr(size_t(From - 1), size_t(To - From + 1));
}

// The text of a fixed field: blanks at the end dropped; it must start in
// the field's first column and hold no blank inside (InsideBlank says why).
std::string Field(const std::string& Card, int From, int To, const char* Name, const std::string& InsideBlank) {
  std::string F = Columns(Card, From, To);
  // An all-blank field finds npos, and npos + 1 is 0, so everything is erased and the field comes
  // back empty.
  F.erase(F.find_last_not_of(' ') + 1);
  if (F.empty()) return F;
  if (F[0] == ' ')
    throw EAsmError(From, std::string("The ") + Name + " must start in column " +
                              std::to_string(From));
  // The column reported is that of the first character after the gap: "CLA X" from column 8 has
  // its X at index 4, so column 12. One always exists, since the end blanks are gone.
  if (auto Blank = F.find(' '); Blank != std::string::npos)
    throw EAsmError(From + int(F.find_first_not_of(' ', Blank)), InsideBlank);
  return Upper(F);
}

}  // namespace

TSourceLine ReadSourceLine(const std::string& Text, int Number) {
  TSourceLine L;
  L.Number = Number;
  L.Text = Text;
  if (!L.Text.empty() && L.Text.back() == '\r') L.Text.pop_back();
  if (auto Tab = L.Text.find('\t'); Tab != std::string::npos)
    throw EAsmError(int(Tab) + 1, "Tab character: card columns are reached with blanks");
  if (L.Text.size() > size_t(CardColumns))
    throw EAsmError(CardColumns + 1, "Line is longer than 80 columns");
  // From here every column up to 80 exists, so the fixed positions below need no length checks.
  // The length test above keeps this subtraction from wrapping.
  L.Card = L.Text + std::string(size_t(CardColumns) - L.Text.size(), ' ');
  // Index 72 is column 73, so a card with only an identification counts as blank; a wholly blank
  // one gives npos, which also passes.
  if (L.Card[0] == '*' || L.Card.find_first_not_of(' ') >= size_t(LastFieldColumn)) {
    L.Comment = true;
    return L;
  }
  L.Label = Field(L.Card, LabelColumn, OperationColumn - 2, "label", "Blank inside the label");
  if (L.Card[OperationColumn - 2] != ' ') throw EAsmError(OperationColumn - 1, "Column 7 must be blank");
  L.Operation = Field(L.Card, OperationColumn, OperandColumn - 1, "operation",
                      "The operand field starts in column 16");
  if (!L.Operation.empty() && L.Operation.back() == '*') {
    L.Indirect = true;
    L.Operation.pop_back();
  }
  std::string Rest = Columns(L.Card, OperandColumn, LastFieldColumn);
  L.Operand = Upper(Rest.substr(0, Rest.find(' ')));
  // Tested after the "*" is removed, so an operation of "*" alone is refused too.
  if (L.Operation.empty())
    throw EAsmError(OperationColumn, "Missing operation");
  return L;
}

}  // namespace orvix::assembler
