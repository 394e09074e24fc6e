#include "session/Session.h"

#include "scripting/OCLThread.h"
#include "session/MachineSetup.h"
#include "views/Views.h"

namespace orvix {

TSession::TSession()
    : Owned(std::make_unique<TMachine>()), OwnedViews(std::make_unique<TViews>()), Mach(Owned.get()),
      View(OwnedViews.get()) {
  BuildMachine(*Mach, *View);
}

TSession::TSession(TMachine& M, TViews& V) : Mach(&M), View(&V) { BuildMachine(M, V); }

TSession::~TSession() {
  script::DestroyScriptThread();
  ReleaseMachine(*Mach);
}

}  // namespace orvix
