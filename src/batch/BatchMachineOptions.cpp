// The command line's machine set-up and one-line run options.
#include <algorithm>
#include <cstdlib>

#include "batch/BatchMachine.h"
#include "batch/BatchRunner.h"
#include "channels/XChanDevs.h"

namespace orvix::batch {

namespace {

constexpr int SenseSwitches = 6;
constexpr int MaxChannels = 8;

// A whole decimal number, nothing else.
bool ParseWhole(const std::string& S, int& V) {
  // At most six digits keep atoi within int; a sign, a blank or a longer text fails and leaves V
  // as it was.
  if (S.empty() || S.size() > 6 || S.find_first_not_of("0123456789") != std::string::npos) return false;
  V = std::atoi(S.c_str());
  return true;
}

// A count of instructions: a whole number from 1 on.
bool ParseCount(const std::string& S, int64_t& V) {
  // Eighteen digits always fit in int64_t. The text 0 gets past this line but fails the test on V
  // below.
  if (S.empty() || S.size() > 18 || S.find_first_not_of("0123456789") != std::string::npos) return false;
  V = std::strtoll(S.c_str(), nullptr, 10);
  return V > 0;
}

bool ParseCpu(const std::string& S, int& V) {
  return ParseWhole(S, V) && (V == 704 || V == 709 || V == 7090 || V == 7094);
}

bool ParseChannels(const std::string& S, int& V) { return ParseWhole(S, V) && V >= 1 && V <= MaxChannels; }

// "UNIT=" in front of a file name: the drive's address, or 0 when the value
// does not start with a tape unit's name and an equals sign.
int32_t UnitPrefix(const std::string& S) {
  const size_t Eq = S.find('=');
  // Zero stands for no unit, so a negative answer from TapeUnitAddress is raised to 0 and callers
  // need a single test.
  return Eq == std::string::npos ? 0 : std::max(chan::TapeUnitAddress(S.substr(0, Eq)), 0);
}

// --load-tape [UNIT=]FILE
bool ParseLoadTape(const std::string& S, TRunOptions& O) {
  O.LoadTapeUnit = UnitPrefix(S);
  // The text up to the equals sign is cut off only when it names a unit; otherwise the sign is
  // taken as part of the file name and the value stays whole.
  O.LoadTape = O.LoadTapeUnit ? S.substr(S.find('=') + 1) : S;
  return !O.LoadTape.empty();
}

// --tape UNIT=FILE[:ro]
bool ParseTape(const std::string& S, TRunOptions& O) {
  TRunOptions::TTapeMount M;
  M.Unit = UnitPrefix(S);
  if (!M.Unit) return false;
  M.File = S.substr(S.find('=') + 1);
  // The name must be longer than the suffix: A1=x:ro mounts x read-only, but A1=:ro keeps :ro as
  // the file name.
  if (M.File.size() > 3 && M.File.compare(M.File.size() - 3, 3, ":ro") == 0) {
    M.ReadOnly = true;
    M.File.resize(M.File.size() - 3);
  }
  if (M.File.empty()) return false;
  O.Tapes.push_back(M);
  return true;
}

// A comma list of sense switch numbers, e.g. 1,5.
bool ParseSwitches(const std::string& S, std::vector<int>& Switches) {
  size_t From = 0;
  for (;;) {
    const size_t Comma = S.find(',', From);
    int N = 0;
    // When Comma is npos the count is huge and substr stops at the end of S. The list 1,5 gives 1
    // and then 5. With a trailing comma the last piece is empty and the list is refused, though
    // the numbers before it are already in Switches.
    if (!ParseWhole(S.substr(From, Comma - From), N) || N < 1 || N > SenseSwitches) return false;
    Switches.push_back(N);
    if (Comma == std::string::npos) return true;
    From = Comma + 1;
  }
}

}  // namespace

// Each name here needs a branch in ParseMachineOption, which returns true for a name it does not
// know and would drop the value silently.
bool MachineOptionTakesValue(const std::string& Name) {
  for (const char* N : {"--load-card", "--load-tape", "--tape", "--cpu", "--channels", "--switches", "--punch",
                        "--restore-state", "--save-state", "--instructions"})
    if (Name == N) return true;
  return false;
}

bool ParseMachineOption(TRunOptions& O, const std::string& Name, const std::string& V) {
  if (V.empty()) return false;
  if (Name == "--load-card") O.LoadCard = V;
  else if (Name == "--load-tape") return ParseLoadTape(V, O);
  else if (Name == "--tape") return ParseTape(V, O);
  else if (Name == "--punch") O.PunchFile = V;
  else if (Name == "--restore-state") O.RestoreState = V;
  else if (Name == "--save-state") O.SaveState = V;
  else if (Name == "--instructions") return ParseCount(V, O.Instructions);
  else if (Name == "--cpu") return ParseCpu(V, O.Cpu);
  else if (Name == "--channels") return ParseChannels(V, O.ChannelCount);
  else if (Name == "--switches") return ParseSwitches(V, O.Switches);
  return true;
}

bool CheckRunChoice(const TRunOptions& O, std::string& Error) {
  // Each negation counts as 0 or 1, so the sum is the number of things to run. A restored state is
  // not counted: it may go with a script or a load, and is enough by itself when the sum is 0.
  const int Choices = !O.Script.empty() + !O.LoadCard.empty() + !O.LoadTape.empty();
  if (Choices == 1 || (Choices == 0 && (O.Help || !O.RestoreState.empty()))) return true;
  if (Choices == 0)
    Error = "no script given (or a deck with --load-card, a tape with --load-tape, a saved machine with "
            "--restore-state)";
  else if (!O.Script.empty())
    Error = "a script and --load-card or --load-tape cannot be run together: give one of them";
  else
    Error = "--load-card and --load-tape cannot be used together: give one of them";
  return false;
}

}  // namespace orvix::batch
