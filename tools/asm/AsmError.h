// How the assembler reports a fault in a statement: the card column where it
// was found and the message. The assembler adds the file and line.
#pragma once
#include <stdexcept>
#include <string>

namespace orvix::assembler {

class EAsmError : public std::runtime_error {
 public:
  EAsmError(int Col, const std::string& Message) : std::runtime_error(Message), Column(Col) {}
  int Column;  // card column 1 to 80
};

// One fault of a whole assembly, as shown to the programmer.
struct TAsmError {
  std::string File;
  int Line = 0;
  int Column = 0;
  std::string Message;

  // "FILE:LINE:COLUMN: message"
  std::string Text() const {
    return File + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": " + Message;
  }
};

}  // namespace orvix::assembler
