#include "batch/BatchRunner.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

#include "channels/PrintOut.h"
#include "channels/XChanDevs.h"
#include "batch/BatchHost.h"
#include "batch/BatchMachine.h"
#include "operator/ConsoleActions.h"
#include "operator/ControlMessages.h"
#include "views/ControlPanel.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "session/Session.h"
#include "session/StartUp.h"
#include "views/Views.h"
#include "operator/PowerOff.h"
#include "operator/Settings.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "scripting/OCLThread.h"
#include "state/MachineState.h"
#include "tracing/TraceLog.h"

namespace orvix::batch {

namespace {

// Stops a run that takes too long: the machine stops and the script thread
// ends; if even that does not happen in time, the process ends.
class TWatchdog {
 public:
  TWatchdog(TMachine& M, script::TOCLThread& T, TBatchHost& H, double Seconds, std::ostream& E)
      : Mach(M), Scripts(T), Host(H), Err(E) {
    if (Seconds > 0) Thread = std::thread([this, Seconds] { Watch(Seconds); });
  }
  ~TWatchdog() {
    {
      std::lock_guard<std::mutex> L(Lock);
      Finished = true;
    }
    Changed.notify_all();
    if (Thread.joinable()) Thread.join();
  }
  bool TimedOut() const { return FTimedOut; }

 private:
  void Watch(double Seconds) {
    std::unique_lock<std::mutex> L(Lock);
    const auto Limit = std::chrono::duration<double>(Seconds);
    if (Changed.wait_for(L, Limit, [this] { return Finished; })) return;
    FTimedOut = true;
    Err << "orvix-run: timed out after " << Seconds << " seconds" << std::endl;
    Host.Post([this] {
      Mach.Proc.StopPend = true;
      Mach.Registry.ChannelStop = true;  // a channel program that never ends
      Scripts.Terminate();
    });
    if (Changed.wait_for(L, std::chrono::seconds(5), [this] { return Finished; })) return;
    Err << "orvix-run: the run did not stop; ending it" << std::endl;
    std::_Exit(ExitTimeout);
  }

  TMachine& Mach;
  script::TOCLThread& Scripts;
  TBatchHost& Host;
  std::ostream& Err;
  std::thread Thread;
  std::mutex Lock;
  std::condition_variable Changed;
  bool Finished = false;
  bool FTimedOut = false;
};

void StartMachine(TSession& Session, const TRunOptions& O) {
  TMachine& M = Session.Machine();
  TStartUp S;
  S.SettingsFile = O.IniFile.empty() ? paths::EXEPATH + "Orvix.INI" : CommandLineFile(O.IniFile);
  S.SettingsReadOnly = true;
  S.StartScriptWanted = [] { return false; };  // the run's own script or load instead
  S.SettingsRead = [&M, &O] {
    // A file a batch run names without a folder is written where the user
    // is, as the files named on the command line are.
    std::error_code EC;
    const std::filesystem::path Here = std::filesystem::current_path(EC);
    if (!EC) M.Folders.Output = Here.string();
    uint16_t Flags = 0;
    RecordFlags(O.Record, Flags);
    M.Log.TraceRecdFlags = Flags;
  };
  // The control panel's Auto box, ticked at start, reaches the run loop when
  // the start-up shows the console.
  S.PoweredOn = [&M] { M.Proc.AutoMode = true; };
  StartUp(Session.Settings(), M, Session.Views().Control, Session.Views().Forms, Session.ScriptThread(), S);
}

void RunScript(script::TOCLThread& T, const TRunOptions& O, TBatchHost& Host) {
  try {
    script::ResetAndRunScript(T, CommandLineInput(O.Script), script::TParmList{});
  } catch (const std::exception& E) {
    Host.ShowErrorPanel("Script", E.what());
    return;
  }
  Host.RunUntil([&T] { return T.Idle(); });
}

// The machine of --restore-state; false when it could not be restored (the
// run then does nothing more).
bool Restore(TMachine& M, const TRunOptions& O, TBatchHost& Host) {
  if (O.RestoreState.empty()) return true;
  try {
    state::RestoreMachineState(M, CommandLineFile(O.RestoreState));
    return true;
  } catch (const std::exception& E) {
    Host.ShowErrorPanel("Batch", E.what());
    return false;
  }
}

// Writes the files the run was asked for and those the desktop program
// writes at Power Off; one that cannot be written is reported and the
// others are written all the same.
void WriteFiles(TMachine& M, const TRunOptions& O, TBatchHost& Host) {
  const auto Step = [&Host](const std::function<void()>& Write) {
    try {
      Write();
    } catch (const std::exception& E) {
      Host.ShowErrorPanel("Batch", E.what());
    }
  };
  // The machine as the run left it, before its tapes are detached.
  if (!O.SaveState.empty()) Step([&] { state::SaveMachineState(M, CommandLineFile(O.SaveState)); });
  if (!O.TraceFile.empty()) Step([&] { trace::SaveTrace(M.Folders, M.Log, CommandLineFile(O.TraceFile)); });
  // The file named on the command line is there at the end, empty when
  // nothing was printed.
  if (!O.PrintFile.empty())
    Step([&] { M.PrintOut.WriteToFile(M.Folders, CommandLineFile(O.PrintFile)); });
  else
    Step([&M] { print::SavePrintOut(M); });
  Step([&] { SavePunchedCards(M, O); });
  Step([&M] { itab::SaveCountLog(M); });
  // A scratch tape nobody saved by name is not kept: a run leaves only the
  // files it was asked for.
  for (const std::string& Failure : DetachTapeDrives(M, true, false)) Host.ShowErrorPanel("Batch", Failure);
}

// A run that ended with the machine in a processor or channel check says so.
bool ReportCheck(const TMachine& M, std::ostream& Err) {
  if (!M.Proc.CPUCheck && !M.Registry.ChnCheck) return false;
  // A load may run the channels after a processor check; a run cannot.
  Err << "orvix-run: " << (M.Registry.ChnCheck ? "channel check: " : "processor check: ") << M.Console.CheckMesg
      << std::endl;
  return true;
}

void Report(TMachine& M, const TRunOptions& O, TBatchHost& Host, std::ostream& Out, std::ostream& Err) {
  if (O.State)
    for (const auto& L : StateLines(M)) Out << L << '\n';
  if (O.CoreDump)
    for (const auto& L : CoreLines(M, O.CoreFrom, O.CoreTo)) Out << L << '\n';
  Out.flush();
  WriteFiles(M, O, Host);
  for (const std::string& F : Host.FilesWritten()) Err << "orvix-run: wrote " << F << '\n';
  if (O.Mips) {
    const TPressTotals& T = M.Pressed;
    const double S = T.Seconds;
    const double Mips = S > 0 ? T.Instructions / S / 1e6 : 0;
    const double MS = T.MachineSeconds;
    char Buf[200];
    std::snprintf(Buf, sizeof Buf, "instructions=%lld seconds=%.3f mips=%.3f machine-seconds=%.3f faster=%.1f",
                  static_cast<long long>(T.Instructions), S, Mips, MS, S > 0 ? MS / S : 0);
    Err << Buf << std::endl;
  }
}

}  // namespace

std::string CommandLineFile(const std::string& FN) {
  std::error_code EC;
  const std::filesystem::path P = std::filesystem::absolute(std::filesystem::path(FN), EC);
  return EC ? FN : P.string();
}

std::string CommandLineInput(const std::string& FN) { return FileExists(FN) ? CommandLineFile(FN) : FN; }

int Run(const TRunOptions& O, const std::string& ExeFile, std::ostream& Out, std::ostream& Err) {
  TBatchHost Host(Out);
  Host.Option = O.Option;
  THost* OldHost = SetHost(&Host);
  paths::SetProgramPath(ExeFile);
  bool TimedOut = false;
  bool Check = false;
  int Mismatches = 0;
  try {
    TSession Session;
    TMachine& M = Session.Machine();
    try {
      StartMachine(Session, O);
      if (Restore(M, O, Host)) {
        TWatchdog Watchdog(M, Session.ScriptThread(), Host, O.Timeout, Err);
        SetUpMachine(M, O, Host);
        if (O.Instructions > 0) M.Proc.InstLimit = O.Instructions;
        if (!O.Script.empty())
          RunScript(Session.ScriptThread(), O, Host);
        else if (!O.LoadCard.empty() || !O.LoadTape.empty())
          LoadAndRun(M, O, Host);
        else
          StartRestored(M);
        TimedOut = Watchdog.TimedOut();
      }
      Report(M, O, Host, Out, Err);
      Check = ReportCheck(M, Err);
    } catch (const std::exception& E) {
      Host.ShowErrorPanel("Batch", E.what());
    }
    Mismatches = Session.ScriptThread().ChkICtrMismatches;
  } catch (const std::exception& E) {
    Host.ShowErrorPanel("Batch", E.what());  // the machine could not be built
  }
  SetHost(OldHost);
  if (TimedOut) return ExitTimeout;
  if (!Host.ErrorPanels.empty()) return ExitError;
  if (Check) return ExitCheck;
  if (Mismatches > 0) return ExitMismatch;
  return ExitOK;
}

}  // namespace orvix::batch
