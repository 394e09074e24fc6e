// orvix-tape's command line: "job TEXT TAPE" writes a job tape from a text
// job, "list TAPE" prints a tape image as text.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace orvix::tape {

// Runs the command; its exit status (0 done, 1 a file or job error, 64 a bad
// command line). Listings go to Out, messages to Err.
int TapeCommand(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

}  // namespace orvix::tape
