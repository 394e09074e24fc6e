// One fuzz input as a trace file: loaded into the log (once into an empty
// log, once after the entries already there), shown by the trace window's
// display model page by page with a search string taken from the file, saved
// and loaded again. A log saved and loaded again must hold the same entries.
#pragma once
#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

int FuzzTraceFile(const uint8_t* Data, size_t Size);

}  // namespace orvix::fuzz
