// Which dialect a source is written in: Orvix's own (fields in fixed columns,
// the operand from column 16) or period source as IBM's 709 assembler read
// it (PeriodCard.h). Period source is recognised only by a line that Orvix's
// dialect cannot read: a select with a channel letter (RTBB, WPRA) or a
// pseudo-operation Orvix does not have (DEFINE, BCI, FUL ...), a variable
// field starting in columns 12-15, a label that does not start in column 1,
// a card with a field but no operation. A source that assembles as Orvix
// source is therefore never taken for period source.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orvix::assembler {

enum class TDialect { Orvix, Period };

struct TDialectClue {
  int Line = 0;      // from 1
  std::string What;  // what only period source has there
};

// The first line that only period source has, or nothing. Needs the
// instruction and command tables.
std::optional<TDialectClue> PeriodClue(const std::vector<std::string>& Lines);

}  // namespace orvix::assembler
