// One card of period source read the way IBM's 709 assembler of 1958 (9AP)
// read its cards:
//   columns 1-6   the label (blanks around it do not count);
//   column 8 on   the operation, up to the first blank ("DEFINE" runs into
//                 column 13); when columns 8-11 are blank the card is a
//                 word and has no operation ("PCH1      1");
//   columns 12-16 the variable field starts at the first non-blank here and
//                 ends at the first blank after it; when these columns are
//                 blank the field is empty and the rest is a remark;
//   columns 73-80 the identification, kept for the listing.
// A "*" in column 1 makes the card a remark. Lines may be shorter than 80
// columns and may end in CR.
#pragma once
#include <string>

namespace orvix::assembler {

constexpr int PeriodFieldFirst = 12;  // the variable field starts in 12 ...
constexpr int PeriodFieldLast = 16;   // ... to 16
constexpr int PeriodIdentColumn = 73;

struct TPeriodCard {
  int Number = 0;          // line number in the source file, from 1
  std::string Card;        // 80 columns, blank padded, upper case
  bool Comment = false;    // "*" in column 1
  std::string Label;       // empty when none
  std::string Operation;   // without an indirect "*"; empty for a word card
  int OperationEnd = 0;    // last column of the operation (11 for a word card)
  bool Indirect = false;
  std::string Operand;     // the variable field
  int OperandColumn = 0;   // its first column; 0 when the field is empty
  std::string Ident() const { return Card.substr(PeriodIdentColumn - 1); }
};

// Raises EAsmError for a line that is not a card.
TPeriodCard ReadPeriodCard(const std::string& Text, int Number);

// The first non-blank column from From to To of the card, or 0.
int FirstNonBlank(const std::string& Card, int From, int To);

}  // namespace orvix::assembler
