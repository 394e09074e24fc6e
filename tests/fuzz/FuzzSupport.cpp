#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <map>

#include "channels/PrintOut.h"
#include "views/PunchView.h"
#include "views/ReaderDeck.h"
#include "views/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "operator/ConsoleActions.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "session/MachineSetup.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"
#include "support/TestViews.h"

namespace orvix::fuzz {

namespace {

namespace fs = std::filesystem;

// The scratch folders of this process, removed when it ends.
class TScratchFolders {
 public:
  ~TScratchFolders() {
    for (const auto& [Name, Dir] : Dirs) {
      std::error_code EC;
      fs::remove_all(Dir, EC);
    }
  }
  const std::string& Get(const std::string& Name) {
    auto It = Dirs.find(Name);
    if (It != Dirs.end()) return It->second;
    const fs::path P = fs::temp_directory_path() / ("orvix-fuzz-" + Name + "-" + std::to_string(getpid()));
    fs::create_directories(P);
    return Dirs.emplace(Name, P.string()).first->second;
  }

 private:
  std::map<std::string, std::string> Dirs;
};

TScratchFolders& Scratch() {
  static TScratchFolders S;
  return S;
}

}  // namespace

void TBudgetHooks::UpdateDisplays() {
  if (++Refreshes < Budget) return;
  cpu::StopPend = true;
  chan::ChannelStop = true;
}

TFuzzScope::TFuzzScope(const char* Name)
    : Dir(Scratch().Get(Name)), OldHost(SetHost(&Quiet)), OldHooks(SetHooks(&Budget)) {
  paths::EXEPATH = Dir + "/";
  paths::EXENAME = "Orvix";
  paths::SearchPaths.assign(1, Dir);
  paths::OutputPath = Dir + "/Output";
}

TFuzzScope::~TFuzzScope() {
  SetHooks(OldHooks);
  SetHost(OldHost);
}

std::string TFuzzScope::File(const std::string& Name, const uint8_t* Data, size_t Size) const {
  const std::string FN = Dir + "/" + Name;
  WriteFileAtomic(FN, std::string(reinterpret_cast<const char*>(Data), Size));
  return FN;
}

void FreshMachine() {
  // The machine is built once; building the instruction table for every
  // input would take most of the time. Each input then gets new channels
  // and units, and the machine as the console's Clear leaves it.
  static bool Built = false;
  if (!Built) {
    BuildMachine(Machine, Views);
    Built = true;
  } else {
    chan::DropChannels();
    chan::SetupChnDev(2);
    trace::ResetTraceLog();
    Views.TapeView = {};
    Views.Reader = {};
    Views.Punch = {};
    Machine.PrintOut.Clear();
    console::Console = console::TConsoleState{};
    console::BIClearClick(Machine);
    cpu::SetSI(0);
  }
  // The displays are refreshed every 100 passes: a run's budget is 2000.
  cpu::TrueFact = 100;
  trace::TraceRecdFlags = trace::Bit(trace::TIDEV);
}

}  // namespace orvix::fuzz
