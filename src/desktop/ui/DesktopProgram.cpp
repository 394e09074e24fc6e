/*
 * Builds the program from the ground up, host and hooks, then session, then windows, and takes it
 * down from the windows back.
 */
#include "desktop/ui/DesktopProgram.h"

#include "desktop/ui/ControlForm.h"
#include "desktop/ui/DesktopHooks.h"
#include "scripting/OCLThread.h"

namespace orvix::ui {

TDesktopProgram::TDesktopProgram(std::unique_ptr<TDesktopHost> H, TMachine* M, TViews* V, config::TSettings* S,
                                 script::TOCLThread* T)
    : Host(H ? std::move(H) : std::make_unique<TDesktopHost>()) {
  SetHost(Host.get());
  SetHooks(&DesktopHooks());
  Session = M && V && S && T ? std::make_unique<TSession>(*M, *V, *S, *T) : std::make_unique<TSession>();
  Host->PaceBy(&Session->Machine());
  W = CreateWindows(Session->Machine(), Session->Views(), Session->Settings(), Session->ScriptThread());
}

TDesktopProgram::~TDesktopProgram() {
  // The script thread's last messages still find the windows.
  Session->EndScriptThread();
  // The windows were created on the session's machine, views, settings and script thread, so they
  // go before it. The host goes last, as the cursor is still restored through it.
  W.reset();
  Session.reset();
  Host->PaceBy(nullptr);
  Host->SetBusyCursor(false);
  SetHooks(nullptr);
  SetHost(nullptr);
}

void TDesktopProgram::StartUp() { ui::StartUp(*W); }

bool TDesktopProgram::PoweredOff() const { return static_cast<const TControlForm&>(*W->Control).PoweredOff(); }

}  // namespace orvix::ui
