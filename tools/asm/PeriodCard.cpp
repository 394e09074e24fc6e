/*
 * Cuts one line of text into the fields of a card. The line is first padded to 80 upper-case
 * columns, so the later steps can index a column without checking the length. Label, operation and
 * variable field are then taken from left to right, and the search for the field depends on where
 * the operation ended. Columns count from 1 in results and errors, string indexes from 0.
 */
#include "asm/PeriodCard.h"

#include <algorithm>

#include "asm/AsmError.h"
#include "asm/SourceLine.h"

namespace orvix::assembler {

namespace {

std::string Upper(std::string S) {
  for (char& C : S)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return S;
}

std::string CardImage(const std::string& Text) {
  std::string T = Text;
  if (!T.empty() && T.back() == '\r') T.pop_back();
  if (auto Tab = T.find('\t'); Tab != std::string::npos)
    throw EAsmError(int(Tab) + 1, "Tab character: card columns are reached with blanks");
  if (T.size() > size_t(CardColumns)) throw EAsmError(CardColumns + 1, "Line is longer than 80 columns");
  return Upper(T + std::string(size_t(CardColumns) - T.size(), ' '));
}

// The label: columns 1-6 without the blanks around it, none inside.
std::string LabelOf(const std::string& Card) {
  const std::string F = Card.substr(0, 6);
  const size_t First = F.find_first_not_of(' ');
  if (First == std::string::npos) return "";
  const size_t Last = F.find_last_not_of(' ');
  // When no blank follows, find gives npos, which is larger than Last, so a label that reaches
  // column 6 passes. " AB C " has its blank at index 3, before Last at 4, and raises for column 4.
  if (F.find(' ', First) < Last) throw EAsmError(int(F.find(' ', First)) + 1, "Blank inside the label");
  return F.substr(First, Last - First + 1);
}

}  // namespace

int FirstNonBlank(const std::string& Card, int From, int To) {
  for (int C = From; C <= To; ++C)
    if (Card[size_t(C - 1)] != ' ') return C;
  return 0;
}

TPeriodCard ReadPeriodCard(const std::string& Text, int Number) {
  TPeriodCard P;
  P.Number = Number;
  P.Card = CardImage(Text);
  if (P.Card[0] == '*') {
    P.Comment = true;
    return P;
  }
  P.Label = LabelOf(P.Card);
  if (P.Card[6] != ' ') throw EAsmError(7, "Column 7 must be blank");
  P.OperationEnd = PeriodFieldFirst - 1;
  if (FirstNonBlank(P.Card, OperationColumn, PeriodFieldFirst - 1) != 0) {
    if (P.Card[OperationColumn - 1] == ' ')
      throw EAsmError(FirstNonBlank(P.Card, OperationColumn, 11), "The operation must start in column 8");
    const size_t Blank = P.Card.find(' ', OperationColumn - 1);
    P.Operation = P.Card.substr(OperationColumn - 1, Blank - (OperationColumn - 1));
    // The blank's index from 0 equals the operation's last column counted from 1.
    P.OperationEnd = int(Blank);
    // A lone "*" stays an operation. "CLA*" becomes CLA with the flag, while OperationEnd still
    // counts the star.
    if (P.Operation.size() > 1 && P.Operation.back() == '*') {
      P.Indirect = true;
      P.Operation.pop_back();
    }
  }
  // OperationEnd + 1 is the blank after the operation, so the search starts one further. DEFINE
  // ends in 13 and leaves columns 15 and 16; an operation ending in 15 leaves none.
  const int From = P.Operation.empty() ? PeriodFieldFirst : std::max(PeriodFieldFirst, P.OperationEnd + 2);
  P.OperandColumn = From <= PeriodFieldLast ? FirstNonBlank(P.Card, From, PeriodFieldLast) : 0;
  if (P.OperandColumn != 0) {
    const size_t Start = size_t(P.OperandColumn - 1);
    // Once started, the field may run past column 16, but it is cut before column 73 even without
    // a blank.
    const size_t End = std::min(P.Card.find(' ', Start), size_t(PeriodIdentColumn - 1));
    P.Operand = P.Card.substr(Start, End - Start);
  }
  return P;
}

}  // namespace orvix::assembler
