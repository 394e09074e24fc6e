/*
 * Ties the lifetimes of machine, views, settings and script thread together; the methods work
 * through plain pointers, whether the session owns the objects or borrows them.
 */
#include "session/Session.h"

#include "scripting/OCLThread.h"
#include "session/MachineSetup.h"
#include "views/Views.h"

namespace orvix {

TSession::TSession()
    : Owned(std::make_unique<TMachine>()), OwnedViews(std::make_unique<TViews>()),
      OwnedSettings(std::make_unique<config::TSettings>()),
      OwnedThread(std::make_unique<script::TOCLThread>(*Owned, OwnedViews->Forms, OwnedViews->ScriptDialog)),
      Mach(Owned.get()), View(OwnedViews.get()), Setting(OwnedSettings.get()), Thread(OwnedThread.get()) {
  BuildMachine(*Mach, *View, *Thread);
}

TSession::TSession(TMachine& M, TViews& V, config::TSettings& S, script::TOCLThread& T)
    : Mach(&M), View(&V), Setting(&S), Thread(&T) {
  // The owning pointers stay empty, so the destructor deletes none of the caller's objects.
  BuildMachine(M, V, T);
}

TSession::~TSession() {
  EndScriptThread();
  ReleaseMachine(*Mach);
}

void TSession::EndScriptThread() {
  // Detaching comes first because it reaches the machine through the thread.
  DetachScriptThread(*View);
  OwnedThread.reset();
}

}  // namespace orvix
