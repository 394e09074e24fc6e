// The desktop program around its windows: the desktop host and hooks, the
// session with a fresh machine, the windows in their creation order, the
// start-up sequence; at the end the script thread ended, the windows
// destroyed and the session's machine released.
#pragma once
#include <memory>

#include "desktop/ui/DesktopHost.h"
#include "desktop/ui/Windows.h"
#include "session/Session.h"

namespace orvix::ui {

class TDesktopProgram {
 public:
  // Installs the host (a plain desktop host unless one is given) and the
  // hooks, builds the machine, its views, settings and script thread (its
  // own, unless all four are given) and creates the windows (needs the
  // QApplication and the program's path).
  explicit TDesktopProgram(std::unique_ptr<TDesktopHost> H = nullptr, TMachine* M = nullptr,
                           TViews* V = nullptr, config::TSettings* S = nullptr, script::TOCLThread* T = nullptr);
  // Ends the script thread (its own; the views let go of one given),
  // destroys the windows in reverse order, then the
  // session (whose units write nothing: Power Off wrote the media), removes
  // the hooks and the host.
  ~TDesktopProgram();
  TDesktopProgram(const TDesktopProgram&) = delete;
  TDesktopProgram& operator=(const TDesktopProgram&) = delete;

  TWindows& Windows() { return *W; }
  TMachine& Machine() { return Session->Machine(); }
  TViews& Views() { return Session->Views(); }
  script::TOCLThread& ScriptThread() { return Session->ScriptThread(); }
  // The control panel's Initialize.
  void StartUp();
  // Power Off has run (it may come during the start-up, before the event
  // loop that it ends has begun).
  bool PoweredOff() const;

 private:
  std::unique_ptr<TDesktopHost> Host;
  std::unique_ptr<TSession> Session;
  std::unique_ptr<TWindows> W;
};

}  // namespace orvix::ui
