// A session: the machine a program runs, built when the session begins and
// released when it ends. The desktop program and the batch runner each own
// one; everything below them is given the session's machine.
#pragma once
#include <memory>

#include "machine/Machine.h"

namespace orvix {

class TSession {
 public:
  // A fresh machine (BuildMachine): the script thread and the control
  // messages act on it.
  TSession();
  // The same over machine M, which the caller made and keeps (a test that
  // drives the desktop program's windows over its own machine).
  explicit TSession(TMachine& M);
  // The script thread ends, then the machine's channels and units go;
  // nothing is written (Power Off or the end of the run wrote the media).
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TMachine& Machine() { return *Mach; }

 private:
  std::unique_ptr<TMachine> Owned;
  TMachine* Mach;
};

}  // namespace orvix
