// A session: the machine a program runs and the window models that show it,
// built when the session begins and released when it ends. The desktop
// program and the batch runner each own one; everything below them is given
// the session's machine and views.
#pragma once
#include <memory>

#include "machine/Machine.h"
#include "operator/Settings.h"

namespace orvix {

struct TViews;

class TSession {
 public:
  // A fresh machine and fresh views (BuildMachine): the script thread and
  // the control messages act on them. The settings are as before the
  // settings file is read.
  TSession();
  // The same over machine M, views V and settings S, which the caller made
  // and keeps (a test that drives the desktop program's windows over its own
  // machine).
  TSession(TMachine& M, TViews& V, config::TSettings& S);
  // The script thread ends, then the machine's channels and units go;
  // nothing is written (Power Off or the end of the run wrote the media).
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TMachine& Machine() { return *Mach; }
  TViews& Views() { return *View; }
  config::TSettings& Settings() { return *Setting; }

 private:
  std::unique_ptr<TMachine> Owned;
  std::unique_ptr<TViews> OwnedViews;
  std::unique_ptr<config::TSettings> OwnedSettings;
  TMachine* Mach;
  TViews* View;
  config::TSettings* Setting;
};

}  // namespace orvix
