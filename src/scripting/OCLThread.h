// The script thread: runs one script at a time, stacks the scripts started by
// EXEC, waits (suspended) while a script waits for the operator, reports
// script errors, and is started and stopped from the interface.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "operator/FormRegistry.h"
#include "scripting/OScripter.h"
#include "scripting/ScriptDialogState.h"

namespace orvix::script {

// EXEC nesting stops here with a script error.
constexpr int MaxExecLevel = 1000;

class TOCLThread {
 public:
  // Created suspended: the thread itself starts at the first Resume. Its
  // scripts drive machine M, show, hide and place the windows of F and talk
  // to the operator through the script dialog D.
  TOCLThread(TMachine& M, forms::TFormRegistry& F, TScriptDialogState& D);
  // Tells the thread to terminate, waits for it (letting the interface
  // handle its last messages), then ends every script left.
  ~TOCLThread();
  TOCLThread(const TOCLThread&) = delete;
  TOCLThread& operator=(const TOCLThread&) = delete;

  void RunScript(const std::string& SP, const TParmList& PL);
  void TerminateScript();
  void TerminateAllScripts();
  void Reset();
  TScriptState ScripterState();
  std::string ScriptPath();
  int32_t ExecLevel();
  // Wakes the suspended thread. A resume for a script that waits for the
  // operator is kept until the thread suspends, however soon it comes; one
  // that comes while the script runs on is dropped, so two resumes wake the
  // thread once. The first resume starts the thread.
  void Resume();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // The machine its scripts drive.
  TMachine& DrivenMachine() const { return Mach; }
  // The window registry its scripts act on.
  forms::TFormRegistry& Forms() const { return FormReg; }
  // The script dialog its scripts fill and wait on.
  TScriptDialogState& Dialog() const { return Dlg; }
  // No script is current and the thread waits (or never started), or the
  // thread has ended.
  bool Idle();

  // Synchronized calls, run on the interface thread.
  void RunSysCmd();
  void DoShowWindow(forms::TFormID FI);
  void DoHideWindow(forms::TFormID FI);
  void DoShowErrorText();

  // The last script error report, shown on the error panel.
  std::string ErrorText;
  // CHKICTR checks that found the machine stopped somewhere else.
  std::atomic<int> ChkICtrMismatches{0};

  std::string SYSCMDDIR;
  std::string SYSCMDSTR;
  bool SYSCMDRET = false;
  bool SHOWSYSCMDOUTPUT = false;

 private:
  using TDead = std::vector<std::unique_ptr<TScripter>>;

  void Execute();
  void RunScripter();
  void Suspend();
  TScripter* Current();
  bool IsLive(const TScripter* S);
  // Ends the current interpreter and makes the one below it current (under Lock).
  void PopScripter(TDead& Dead);

  TMachine& Mach;
  forms::TFormRegistry& FormReg;
  TScriptDialogState& Dlg;
  std::mutex Lock;
  std::condition_variable Wake;
  std::thread Thread;
  bool Started = false;
  bool Finished = false;
  bool Suspended = false;
  bool ResumePending = false;
  bool InScripter = false;  // the thread is running an interpreter
  std::atomic<bool> FTerminated{false};

  TScripter* SCRIPTER = nullptr;
  std::vector<TScripter*> SCRSTACK;
  std::vector<std::unique_ptr<TScripter>> Live;
  // Interpreters ended while the thread was using one; it frees them itself.
  TDead Graveyard;
};

// Ends every script of thread T, starts SP with PL and resumes T. A missing
// script file raises its error here and the thread is not resumed.
void ResetAndRunScript(TOCLThread& T, const std::string& SP, const TParmList& PL);

}  // namespace orvix::script
