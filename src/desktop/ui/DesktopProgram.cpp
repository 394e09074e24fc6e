#include "desktop/ui/DesktopProgram.h"
#include "machine/Machine.h"

#include "session/MachineSetup.h"
#include "desktop/ui/ControlForm.h"
#include "desktop/ui/DesktopHooks.h"
#include "scripting/OCLThread.h"

namespace orvix::ui {

TDesktopProgram::TDesktopProgram(std::unique_ptr<TDesktopHost> H)
    : Host(H ? std::move(H) : std::make_unique<TDesktopHost>()) {
  SetHost(Host.get());
  SetHooks(&DesktopHooks());
  BuildMachine(Machine);
  W = CreateWindows();
}

TDesktopProgram::~TDesktopProgram() {
  // The script thread's last messages still find the windows.
  script::DestroyScriptThread();
  W.reset();
  ReleaseMachine(Machine);
  Host->SetBusyCursor(false);
  SetHooks(nullptr);
  SetHost(nullptr);
}

void TDesktopProgram::StartUp() { ui::StartUp(*W); }

bool TDesktopProgram::PoweredOff() const { return static_cast<const TControlForm&>(*W->Control).PoweredOff(); }

}  // namespace orvix::ui
