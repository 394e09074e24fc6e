#include "desktop/ui/DesktopProgram.h"

#include "desktop/ui/ControlForm.h"
#include "desktop/ui/DesktopHooks.h"
#include "scripting/OCLThread.h"

namespace orvix::ui {

TDesktopProgram::TDesktopProgram(std::unique_ptr<TDesktopHost> H, TMachine* M, TViews* V, config::TSettings* S)
    : Host(H ? std::move(H) : std::make_unique<TDesktopHost>()) {
  SetHost(Host.get());
  SetHooks(&DesktopHooks());
  Session = M && V && S ? std::make_unique<TSession>(*M, *V, *S) : std::make_unique<TSession>();
  Host->PaceBy(&Session->Machine());
  W = CreateWindows(Session->Machine(), Session->Views(), Session->Settings());
}

TDesktopProgram::~TDesktopProgram() {
  // The script thread's last messages still find the windows.
  script::DestroyScriptThread();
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
