// A session: the machine a program runs and the window models that show it,
// built when the session begins and released when it ends. The desktop
// program and the batch runner each own one; everything below them is given
// the session's machine and views.
#pragma once
#include <memory>

#include "machine/Machine.h"

namespace orvix {

struct TViews;

class TSession {
 public:
  // A fresh machine and fresh views (BuildMachine): the script thread and
  // the control messages act on them.
  TSession();
  // The same over machine M and views V, which the caller made and keeps (a
  // test that drives the desktop program's windows over its own machine).
  TSession(TMachine& M, TViews& V);
  // The script thread ends, then the machine's channels and units go;
  // nothing is written (Power Off or the end of the run wrote the media).
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TMachine& Machine() { return *Mach; }
  TViews& Views() { return *View; }

 private:
  std::unique_ptr<TMachine> Owned;
  std::unique_ptr<TViews> OwnedViews;
  TMachine* Mach;
  TViews* View;
};

}  // namespace orvix
