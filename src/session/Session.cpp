#include "session/Session.h"

#include "scripting/OCLThread.h"
#include "session/MachineSetup.h"

namespace orvix {

TSession::TSession() : Owned(std::make_unique<TMachine>()), Mach(Owned.get()) { BuildMachine(*Mach); }

TSession::TSession(TMachine& M) : Mach(&M) { BuildMachine(M); }

TSession::~TSession() {
  script::DestroyScriptThread();
  ReleaseMachine(*Mach);
}

}  // namespace orvix
