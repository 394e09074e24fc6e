// One fuzz input: the bytes are a script, scanned and interpreted with no
// interface behind it (every call to the interface thread is dropped), up to
// a budget of commands.
#pragma once
#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

int FuzzScript(const uint8_t* Data, size_t Size);

}  // namespace orvix::fuzz
