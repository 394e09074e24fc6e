#include "ScriptFuzzBody.h"

#include <filesystem>
#include <string>

#include "base/FilePaths.h"
#include "base/Host.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripter.h"
#include "support/TestMachine.h"

namespace orvix::fuzz {

namespace {

// A host with nothing behind it: no machine, no windows, no shell. It ends
// a script that has used up its budget of interface calls.
class TFuzzHost : public THost {
 public:
  static constexpr int Budget = 20000;
  int Calls = 0;
  void RunOnInterfaceThread(const std::function<void()>&) override {
    if (++Calls > Budget && script::OCLThread) script::OCLThread->Terminate();
  }
  void SleepMs(int) override {}
  TMsgResult MessageBox(const std::string&, const std::string&, TMsgButtons, TMsgIcon) override {
    return TMsgResult::OK;
  }
  bool FileDialog(TFileDialogRequest&) override { return false; }
  void ShowErrorPanel(const std::string&, const std::string&) override {}
};

// An empty folder as the program's folder, so that EXEC finds nothing by name.
const std::string& EmptyFolder() {
  static const std::string Dir = [] {
    auto P = std::filesystem::temp_directory_path() / "orvix-fuzz-empty";
    std::filesystem::create_directories(P);
    return P.string() + "/";
  }();
  return Dir;
}

}  // namespace

int FuzzScript(const uint8_t* Data, size_t Size) {
  TFuzzHost Host;
  THost* Old = SetHost(&Host);
  paths::EXEPATH = EmptyFolder();
  paths::SearchPaths.clear();
  script::ResetScripting();
  {
    script::TScripter S(Machine);
    S.Thread = script::OCLThread.get();  // EXEC, HALT and the budget's end reach the thread
    try {
      S.LoadFromText(std::string(reinterpret_cast<const char*>(Data), Size), "FUZZ.EC7");
      S.SetScriptState(script::SSRUN);
      while (S.ScriptState() != script::SSSTOP && !script::OCLThread->Terminated()) {
        S.SetScriptState(script::SSRUN);  // the operator answers every dialog
        S.ProcessCommands();
      }
    } catch (const script::EScriptError& E) {
      (void)S.BuildErrorText(E.Message());
    }
  }
  script::DestroyScriptThread();
  TextStringList.clear();
  SetHost(Old);
  return 0;
}

}  // namespace orvix::fuzz
