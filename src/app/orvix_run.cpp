// orvix-run: the batch runner. Runs one script on a fresh machine with no
// windows and exits with a status that says how the run went.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "batch/BatchRunner.h"

namespace {

// The running program's own file, for the folder its settings are beside.
std::string ExeFile(const char* Argv0) {
  std::error_code EC;
  const auto Self = std::filesystem::read_symlink("/proc/self/exe", EC);
  return EC ? std::string(Argv0) : Self.string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvix::batch;
  const std::vector<std::string> Args(argv + 1, argv + argc);
  TRunOptions O;
  std::string Error;
  if (!ParseOptions(Args, O, Error)) {
    std::cerr << "orvix-run: " << Error << '\n' << Usage();
    return ExitUsage;
  }
  if (O.Help) {
    std::cout << Usage();
    return ExitOK;
  }
  return Run(O, ExeFile(argv[0]), std::cout, std::cerr);
}
