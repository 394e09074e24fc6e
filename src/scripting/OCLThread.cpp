/*
 * Runs scripts on a thread of their own, one at a time, while the interface starts, stops and
 * wakes them. RunScript stacks the current interpreter and makes a new one current; ending a
 * script brings back the one below. Resume starts or wakes the thread, which alternates in Execute
 * between RunScripter, as long as the current script is in SSRUN, and Suspend. The stack, the
 * owning list Live and the wait flags are shared under Lock, which is not recursive, so code
 * holding it must not call a method that takes it.
 */
#include "scripting/OCLThread.h"

#include <algorithm>
#include <chrono>

#include "operator/ControlMessages.h"
#include "operator/ErrorPanel.h"
#include "base/FilePaths.h"
#include "base/Host.h"
#include "scripting/InterfaceCall.h"
#include "scripting/ScriptDialogState.h"
#include "scripting/SysCmd.h"

namespace orvix::script {

TOCLThread::TOCLThread(TMachine& M, forms::TFormRegistry& F, TScriptDialogState& D)
    : SYSCMDDIR(paths::EXEPATH), Mach(M), FormReg(F), Dlg(D) {}

TOCLThread::~TOCLThread() {
  Terminate();
  {
    std::unique_lock<std::mutex> L(Lock);
    ResumePending = true;
    Wake.notify_all();
    // The thread may be waiting for the interface to handle a message.
    while (Started && !Finished) {
      L.unlock();
      Host().ProcessMessages();
      L.lock();
      Wake.wait_for(L, std::chrono::milliseconds(1));
    }
  }
  if (Thread.joinable()) Thread.join();
  Reset();
  Graveyard.clear();
}

void TOCLThread::RunScript(const std::string& SP, const TParmList& PL) {
  TScripter* New;
  {
    std::lock_guard<std::mutex> L(Lock);
    if (static_cast<int>(SCRSTACK.size()) >= MaxExecLevel)
      throw EScriptError("Scripts nested too deeply by EXEC (more than " +
                         std::to_string(MaxExecLevel) + " levels)");
    if (SCRIPTER) SCRIPTER->SetScriptState(SSWAIT);
    // The first script pushes a null pointer, so ExecLevel is 1 for it, and popping that entry
    // later leaves no script current.
    SCRSTACK.push_back(SCRIPTER);
    Live.push_back(std::make_unique<TScripter>(Mach));
    New = SCRIPTER = Live.back().get();
    New->Thread = this;
  }
  // Called without Lock, because loading waits for the interface thread, which may itself be
  // waiting for Lock.
  New->LoadScript(SP);
  New->PARAMETERS = PL;
  New->PARAMETERS[0] = TParmRec{SP, TKSTRL, 0};
  msg::EMCMSG(Mach.Control, msg::CCSCRIPTSTATE, 1);
}

// The caller holds Lock, has checked that SCRIPTER is not null, and empties Dead after letting
// Lock go, since an interpreter's destructor sends a message to the interface.
void TOCLThread::PopScripter(TDead& Dead) {
  SCRIPTER->SetScriptState(SSSTOP);
  auto It = std::find_if(Live.begin(), Live.end(), [this](const auto& P) { return P.get() == SCRIPTER; });
  if (It != Live.end()) {
    // An interpreter the thread may still be using is freed by the thread.
    (InScripter ? Graveyard : Dead).push_back(std::move(*It));
    Live.erase(It);
  }
  SCRIPTER = nullptr;
  if (!SCRSTACK.empty()) {
    SCRIPTER = SCRSTACK.back();
    SCRSTACK.pop_back();
  }
  Wake.notify_all();
}

void TOCLThread::TerminateScript() {
  TDead Dead;
  bool NoneLeft;
  {
    std::lock_guard<std::mutex> L(Lock);
    if (SCRIPTER) PopScripter(Dead);
    NoneLeft = SCRIPTER == nullptr;
    // The script that EXECed the ended one goes on (a suspended thread wakes).
    if (!NoneLeft) SCRIPTER->SetScriptState(SSRUN);
    Wake.notify_all();
  }
  Dead.clear();
  if (NoneLeft) msg::EMCMSG(Mach.Control, msg::CCSCRIPTSTATE, 0);
}

// The pops are done under one hold of Lock, and no stacked script is set to SSRUN between them, so
// none gets to run a command on the way.
void TOCLThread::TerminateAllScripts() {
  TDead Dead;
  {
    std::lock_guard<std::mutex> L(Lock);
    while (SCRIPTER) PopScripter(Dead);
  }
  Dead.clear();
  msg::EMCMSG(Mach.Control, msg::CCSCRIPTSTATE, 0);
}

void TOCLThread::Reset() {
  while (Current()) TerminateScript();
  Dlg.ResetColours();
}

TScripter* TOCLThread::Current() {
  std::lock_guard<std::mutex> L(Lock);
  return SCRIPTER;
}

// Compares addresses only and does not follow S, which may therefore point to an interpreter
// already freed.
bool TOCLThread::IsLive(const TScripter* S) {
  std::lock_guard<std::mutex> L(Lock);
  return std::any_of(Live.begin(), Live.end(), [S](const auto& P) { return P.get() == S; });
}

TScriptState TOCLThread::ScripterState() {
  std::lock_guard<std::mutex> L(Lock);
  return SCRIPTER ? SCRIPTER->ScriptState() : SSNONE;
}

std::string TOCLThread::ScriptPath() {
  std::lock_guard<std::mutex> L(Lock);
  return SCRIPTER ? SCRIPTER->SCRIPTPATH : "**NONE**";
}

int32_t TOCLThread::ExecLevel() {
  std::lock_guard<std::mutex> L(Lock);
  return static_cast<int32_t>(SCRSTACK.size());
}

void TOCLThread::Resume() {
  std::lock_guard<std::mutex> L(Lock);
  // Only a thread that waits, or is about to wait for the operator, takes a
  // resume: one click resumes a script once.
  if (Suspended || (SCRIPTER && SCRIPTER->ScriptState() == SSWAIT)) ResumePending = true;
  Wake.notify_all();
  if (!Started && !FTerminated) {
    // Set under Lock before the thread exists, so a second Resume cannot start another.
    Started = true;
    Thread = std::thread([this] { Execute(); });
  }
}

void TOCLThread::Terminate() {
  std::lock_guard<std::mutex> L(Lock);
  FTerminated = true;
  Wake.notify_all();
}

bool TOCLThread::Idle() {
  std::lock_guard<std::mutex> L(Lock);
  return (Started && Finished) || (SCRIPTER == nullptr && (!Started || Suspended));
}

void TOCLThread::Suspend() {
  std::unique_lock<std::mutex> L(Lock);
  Suspended = true;
  Wake.wait(L, [this] {
    return ResumePending || FTerminated || (SCRIPTER && SCRIPTER->ScriptState() == SSRUN);
  });
  Suspended = false;
  ResumePending = false;
  // Turns the wake-up into leave to run: on Execute's next pass RunScripter carries out commands
  // only in SSRUN.
  if (SCRIPTER && SCRIPTER->ScriptState() == SSWAIT) SCRIPTER->SetScriptState(SSRUN);
}

void TOCLThread::Execute() {
  while (!FTerminated) {
    try {
      RunScripter();
    } catch (const std::exception&) {
      // Out of memory or a failing host: no script can go on.
      {
        std::lock_guard<std::mutex> L(Lock);
        // RunScripter was left early with the flag still set; cleared first, it lets
        // TerminateAllScripts free the interpreters itself instead of filling Graveyard.
        InScripter = false;
      }
      TerminateAllScripts();
    }
    TDead Dead;
    bool Running;
    {
      std::lock_guard<std::mutex> L(Lock);
      // RunScripter has returned, so nothing on this thread's stack uses these interpreters any
      // more.
      Dead.swap(Graveyard);
      Running = SCRIPTER && SCRIPTER->ScriptState() == SSRUN;
      // A resume given to a script that runs anyway is used up.
      if (Running) ResumePending = false;
    }
    Dead.clear();
    if (!Running) Suspend();
  }
  std::lock_guard<std::mutex> L(Lock);
  Finished = true;
  Wake.notify_all();
}

// Stays with SC until it ends, waits or EXEC makes another script current; Execute then calls
// again for whichever is current. SC stays valid throughout, since interpreters ended while
// InScripter is set go to Graveyard.
void TOCLThread::RunScripter() {
  TScripter* SC;
  {
    std::lock_guard<std::mutex> L(Lock);
    if (!SCRIPTER) return;
    SC = SCRIPTER;
    InScripter = true;
    ResumePending = false;  // the resume that got us here is used up
  }
  msg::EMCMSG(Mach.Control, msg::CCSCRIPTSTATE, 1);
  while (Current() == SC && SC->ScriptState() == SSRUN) {
    try {
      SC->ProcessCommands();
    } catch (const std::exception& E) {
      const auto* SE = dynamic_cast<const EScriptError*>(&E);
      const std::string Message = SE ? SE->Message() : E.what();
      ErrorText = SC->BuildErrorText(Message);
      OnInterface([this] { DoShowErrorText(); });
      // The script may have been ended while the panel was up.
      if (IsLive(SC)) SC->SetScriptState(SSSTOP);
      SC->ScrTrace("  Halt on Exception: " + Message);
    }
    if (!Current()) break;
    if (Current() == SC && SC->ScriptState() == SSSTOP) TerminateScript();
  }
  std::lock_guard<std::mutex> L(Lock);
  InScripter = false;
}

void TOCLThread::RunSysCmd() {
  Host().SetBusyCursor(true);
  const TSysCmdResult R = RunHostCommand(SYSCMDSTR, paths::NativeName(SYSCMDDIR));
  Host().SetBusyCursor(false);
  SYSCMDRET = R.Ran && R.ExitStatus == 0;
  if (SHOWSYSCMDOUTPUT)
    Host().MessageBox(R.Output, "Output from: " + SYSCMDSTR, TMsgButtons::OK, TMsgIcon::None);
}

void TOCLThread::DoShowWindow(forms::TFormID FI) { forms::ShowHideForm(FormReg, FI, true); }

void TOCLThread::DoHideWindow(forms::TFormID FI) { forms::ShowHideForm(FormReg, FI, false); }

void TOCLThread::DoShowErrorText() { ShowErrorPanel(Mach.Control, "Script", ErrorText); }

void ResetAndRunScript(TOCLThread& T, const std::string& SP, const TParmList& PL) {
  T.Reset();
  try {
    T.RunScript(SP, PL);
  } catch (...) {
    T.Reset();  // no half-started script is left current
    throw;
  }
  // RunScript leaves the script in SSRUN without signalling Wake, so the thread needs this call to
  // start on it.
  T.Resume();
}

}  // namespace orvix::script
