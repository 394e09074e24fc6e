// One line of card-image source split into its fields: label in columns 1-6,
// operation from column 8 (a trailing "*" asks for indirect addressing),
// operand field from column 16 to the first blank; "*" in column 1 makes the
// line a comment. Columns 73-80 are the card's identification and ignored.
#pragma once
#include <string>

namespace orvix::assembler {

constexpr int LabelColumn = 1;
constexpr int OperationColumn = 8;
constexpr int OperandColumn = 16;
constexpr int LastFieldColumn = 72;
constexpr int CardColumns = 80;

struct TSourceLine {
  int Number = 0;          // line number in the source file, from 1
  std::string Text;        // the line as read
  std::string Card;        // the line padded with blanks to 80 columns
  bool Comment = false;    // comment or blank line: no statement
  std::string Label;       // upper case, empty when none
  std::string Operation;   // upper case, without the indirect "*"
  bool Indirect = false;
  std::string Operand;     // upper case, empty when none
};

// Splits one source line; raises EAsmError for a line that is not a card image.
TSourceLine ReadSourceLine(const std::string& Text, int Number);

}  // namespace orvix::assembler
