// How long the units take, on the machine clock: the delay from a select to
// the first word, the spacing of the words, the gap after a record, and how
// late an RCH may come after the select. The figures are IBM's, from the
// diagnostic write-ups that measure them: a time inside the range the machine
// showed, and for the RCH the longest the diagnostics accept.
#pragma once
#include <cstdint>

namespace orvix::chan {

class TDevice;

// Cycles from a select of D to its first word (writing or reading).
int64_t StartCycles(const TDevice& D, bool Writing);
// Cycles from the Nth word of a record (1 for the first) to the next one of
// the same record, or, after its last word, to the end of the record.
int64_t WordCycles(const TDevice& D, int32_t N);
// Cycles from the end of a record to the first word of the next one, when
// the channel reads or writes on (a tape's gap, the next card's 9 row).
int64_t RecordGapCycles(const TDevice& D);
// Cycles after a select within which the RCH must come; a later one sets
// the I/O check.
int64_t RchWindowCycles(const TDevice& D, bool Writing);

}  // namespace orvix::chan
