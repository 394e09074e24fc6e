// The common failure routines of emulation code.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "machine/Machine.h"

namespace orvix {

// Raised by Error: an emulation failure with its message.
class EEmulatorError : public std::runtime_error {
 public:
  explicit EEmulatorError(const std::string& Message) : std::runtime_error(Message) {}
};

// A failure in M: saves its trace log, sets its ErrorFlag and raises
// EEmulatorError with EM.
[[noreturn]] void Error(TMachine& M, const std::string& EM);
// Error with "I/O Check. " + CM + " " + AD in decimal.
[[noreturn]] void IOCheck(TMachine& M, const std::string& CM, uint16_t AD);
// SS followed by blanks up to SL characters.
std::string Pad(const std::string& SS, int SL);

}  // namespace orvix
