// A session: the machine a program runs, the window models that show it and
// the script thread that drives it, made when the session begins and released
// when it ends. The desktop program and the batch runner each own one;
// everything below them is given the session's machine, views and thread.
#pragma once
#include <memory>

#include "machine/Machine.h"
#include "operator/Settings.h"

namespace orvix {

struct TViews;

namespace script {
class TOCLThread;
}

class TSession {
 public:
  // A fresh machine, fresh views and a script thread for them
  // (BuildMachine): the control messages act on them. The settings are as
  // before the settings file is read.
  TSession();
  // The same over machine M, views V, settings S and script thread T (made
  // for M and V), which the caller made and keeps (a test that drives the
  // desktop program's windows over its own machine).
  TSession(TMachine& M, TViews& V, config::TSettings& S, script::TOCLThread& T);
  // The script thread ends, then the machine's channels and units go;
  // nothing is written (Power Off or the end of the run wrote the media).
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TMachine& Machine() { return *Mach; }
  TViews& Views() { return *View; }
  config::TSettings& Settings() { return *Setting; }
  script::TOCLThread& ScriptThread() { return *Thread; }
  // The views let go of the script thread, and a thread the session owns
  // ends (handling its last messages) before the machine or the windows go.
  void EndScriptThread();

 private:
  std::unique_ptr<TMachine> Owned;
  std::unique_ptr<TViews> OwnedViews;
  std::unique_ptr<config::TSettings> OwnedSettings;
  std::unique_ptr<script::TOCLThread> OwnedThread;
  TMachine* Mach;
  TViews* View;
  config::TSettings* Setting;
  script::TOCLThread* Thread;
};

}  // namespace orvix
