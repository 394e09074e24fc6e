// What shutting the emulator down does to the units' files.
#pragma once
#include <string>
#include <vector>

namespace orvix {

struct TMachine;

// Every tape drive of M holding more than one byte detaches its file, which writes
// a changed tape image back. A failure stops at that drive, or with
// PassOverFailures the other drives are still detached and the messages of
// the failures passed over are returned. Without KeepScratch a scratch tape
// (mounted with no file named) is emptied and writes nothing: only a save by
// name keeps it.
std::vector<std::string> DetachTapeDrives(TMachine& M, bool PassOverFailures = false, bool KeepScratch = true);

}  // namespace orvix
