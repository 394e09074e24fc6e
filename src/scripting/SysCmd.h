// Runs a command of the host system through its command interpreter
// ("/bin/sh -c" here, "cmd.exe /c" on Windows) in a given folder, waiting for
// it and capturing its standard output.
#pragma once
#include <string>

namespace orvix::script {

struct TSysCmdResult {
  bool Ran = false;     // the interpreter was started and ended normally
  int ExitStatus = -1;  // its exit status when it ran
  std::string Output;   // its standard output
};

TSysCmdResult RunHostCommand(const std::string& Command, const std::string& Folder);

}  // namespace orvix::script
