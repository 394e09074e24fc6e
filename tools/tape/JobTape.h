// Job tapes from text: each line of an 80-column text job becomes one card
// record of a BCD tape, as IBSYS's FORTRAN monitor reads its input.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace orvix::tape {

// A line that cannot be a card: the message names the line and column.
class EJobError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The BCD tape (as a drive holds it: P7B frames) of a text job: each line a
// record of 84 characters (its 80 columns and 4 blanks), a line holding
// only "~" a tape mark, two tape marks at the end.
std::string JobTapeMedium(const std::vector<std::string>& Lines);

}  // namespace orvix::tape
