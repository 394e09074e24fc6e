/*
 * Runs one command line through the host's shell, collects its standard output through a pipe and
 * then fetches its exit status. If the pipe or process cannot be created, the result keeps its
 * defaults, Ran false and ExitStatus -1.
 */
#include "scripting/SysCmd.h"

#ifdef _WIN32
#include <cstdio>
#include <direct.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orvix::script {

#ifdef _WIN32

TSysCmdResult RunHostCommand(const std::string& Command, const std::string& Folder) {
  TSysCmdResult R;
  std::string Line = "cmd.exe /c \"cd /d \"" + Folder + "\" && " + Command + "\"";
  FILE* P = _popen(Line.c_str(), "r");
  if (!P) return R;
  char Buf[4096];
  size_t N;
  while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) R.Output.append(Buf, N);
  R.ExitStatus = _pclose(P);
  R.Ran = R.ExitStatus != -1;
  return R;
}

#else

TSysCmdResult RunHostCommand(const std::string& Command, const std::string& Folder) {
  TSysCmdResult R;
  int Pipe[2];
  if (pipe(Pipe) != 0) return R;
  const pid_t Child = fork();
  if (Child < 0) {
    close(Pipe[0]);
    close(Pipe[1]);
    return R;
  }
  if (Child == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int Null = open("/dev/null", O_RDONLY);
    if (Null >= 0) dup2(Null, 0);
    dup2(Pipe[1], 1);
    close(Pipe[0]);
    close(Pipe[1]);
    // A folder that cannot be entered ends the child with 127, the same status as a shell that
    // cannot be started.
    if (!Folder.empty() && chdir(Folder.c_str()) != 0) _exit(127);
    execl("/bin/sh", "sh", "-c", Command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent's write end must be closed, or read would never report the end of the output.
  close(Pipe[1]);
  char Buf[4096];
  for (;;) {
    const ssize_t N = read(Pipe[0], Buf, sizeof Buf);
    if (N > 0) {
      R.Output.append(Buf, static_cast<size_t>(N));
    } else if (N == 0 || errno != EINTR) {
      break;
    }
  }
  close(Pipe[0]);
  int Status = 0;
  // Waiting comes after reading, since a child blocked on a full pipe would never end.
  while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal leaves Ran false but keeps its output.
  if (WIFEXITED(Status)) {
    R.Ran = true;
    R.ExitStatus = WEXITSTATUS(Status);
  }
  return R;
}

#endif

}  // namespace orvix::script
