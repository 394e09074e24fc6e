#include "session/Session.h"

#include "scripting/OCLThread.h"
#include "session/MachineSetup.h"
#include "views/Views.h"

namespace orvix {

TSession::TSession()
    : Owned(std::make_unique<TMachine>()), OwnedViews(std::make_unique<TViews>()),
      OwnedSettings(std::make_unique<config::TSettings>()), Mach(Owned.get()), View(OwnedViews.get()),
      Setting(OwnedSettings.get()) {
  BuildMachine(*Mach, *View);
}

TSession::TSession(TMachine& M, TViews& V, config::TSettings& S) : Mach(&M), View(&V), Setting(&S) {
  BuildMachine(M, V);
}

TSession::~TSession() {
  script::DestroyScriptThread();
  ReleaseMachine(*Mach);
}

}  // namespace orvix
