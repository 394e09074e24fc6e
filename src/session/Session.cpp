#include "session/Session.h"

#include "scripting/OCLThread.h"
#include "session/MachineSetup.h"
#include "views/Views.h"

namespace orvix {

TSession::TSession()
    : Owned(std::make_unique<TMachine>()), OwnedViews(std::make_unique<TViews>()),
      OwnedThread(std::make_unique<script::TOCLThread>(*Owned, OwnedViews->Forms, OwnedViews->ScriptDialog)),
      Mach(Owned.get()), View(OwnedViews.get()), Thread(OwnedThread.get()) {
  BuildMachine(*Mach, *View, *Thread);
}

TSession::TSession(TMachine& M, TViews& V, script::TOCLThread& T) : Mach(&M), View(&V), Thread(&T) {
  BuildMachine(M, V, T);
}

TSession::~TSession() {
  EndScriptThread();
  ReleaseMachine(*Mach);
}

void TSession::EndScriptThread() {
  DetachScriptThread(*View);
  OwnedThread.reset();
}

}  // namespace orvix
