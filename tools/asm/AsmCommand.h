// The orvix-asm command:
//   orvix-asm [--dialect period|orvix] [-o DECK.CBN [--deck orvix|ibm] | -t TAPE.BIN]
//             [-l LISTING] SOURCE
// assembles SOURCE and writes the self-loading deck or tape and the listing.
// Errors go to the error stream as FILE:LINE:COLUMN: message. The deck or
// tape is written only when the assembly has no error, and every file is
// written whole or not at all (a temporary file renamed over the target).
// Without -o and -t the source is only checked (and listed with -l).
// --dialect period reads IBM's period source (PeriodCard.h); without
// --dialect the source's own forms decide (Dialect.h), and a source read as
// period source is said so on the error stream. --deck ibm punches IBM's
// absolute binary deck (IbmDeck.h) instead of Orvix's self-loading one.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace orvix::assembler {

// Exit status: 0 assembled and written, 1 assembly errors, 2 a file could
// not be read or written, 64 bad arguments.
constexpr int ExitOk = 0, ExitErrors = 1, ExitFile = 2, ExitUsage = 64;

// Runs the command with its arguments (without the program name). Builds
// the instruction and command tables first.
int AsmCommand(const std::vector<std::string>& Args, std::ostream& Err);

// The deck identification label of a source file: the first four
// characters of its name without folder and extension, in upper case.
std::string DeckLabel(const std::string& SourceFile);

}  // namespace orvix::assembler
