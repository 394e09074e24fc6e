// One fuzz input as assembler source: assembled (an INCLUDE of any name
// brings in the same text again, as a file that includes itself would, up
// to 5000 included lines an input; past them no file is found), listed, and,
// when it assembles, written as a self-loading deck and tape.
#pragma once
#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

int FuzzAssembler(const uint8_t* Data, size_t Size);

}  // namespace orvix::fuzz
