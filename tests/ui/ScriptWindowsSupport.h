// Support for the tests of the script dialog and the script editor: a fresh
// machine in a folder of its own, driven through the desktop host with an
// operator whose answers the test sets.
#pragma once
#include "Screenshot.h"
#include <QtTest>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "session/MachineSetup.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/DesktopHost.h"
#include "scripting/OCLThread.h"
#include "support/MachineFixture.h"

namespace orvix::test {

// The desktop host, but the operator's answers to message boxes and file
// dialogs come from the test, and error panels are noted, not shown.
class TUiTestHost : public ui::TDesktopHost {
 public:
  std::vector<std::string> Questions;
  std::vector<std::string> ErrorPanels;
  TMsgResult Answer = TMsgResult::Yes;
  std::deque<std::string> Choices;  // files chosen in the next dialogs; "" cancels
  std::vector<TFileDialogRequest> Dialogs;  // every file dialog asked for

  TMsgResult MessageBox(const std::string& Text, const std::string&, TMsgButtons Buttons, TMsgIcon) override {
    RunOnInterfaceThread([&] { Questions.push_back(Text); });
    return Buttons == TMsgButtons::OK ? TMsgResult::OK : Answer;
  }
  bool FileDialog(TFileDialogRequest& R) override {
    bool Chosen = false;
    RunOnInterfaceThread([&] {
      Dialogs.push_back(R);
      if (Choices.empty()) return;
      R.FileName = Choices.front();
      Choices.pop_front();
      Chosen = !R.FileName.empty();
    });
    return Chosen;
  }
  void ShowErrorPanel(const std::string& Title, const std::string& Message) override {
    RunOnInterfaceThread([&] { ErrorPanels.push_back(Title + ": " + Message); });
  }
};

// A freshly built machine whose program folder is Bin/ in a temporary folder,
// with Files/Scripts/ as its search folder and Output/ as its output folder.
class TUiMachine {
 public:
  TUiMachine() {
    namespace fs = std::filesystem;
    for (const char* D : {"Bin", "Files/Scripts", "Output"}) fs::create_directories(Temp.File(D));
    SetHost(&Host);
    SetHooks(&ui::DesktopHooks());
    paths::EXEPATH = Temp.File("Bin") + "/";
    paths::EXENAME = "Orvix";
    paths::SearchPaths = {Temp.File("Files/Scripts")};
    paths::OutputPath = Temp.File("Output");
    BuildMachine(Machine, Views);
  }
  ~TUiMachine() {
    script::DestroyScriptThread();
    chan::DropChannels();
    SetHooks(nullptr);
    SetHost(nullptr);
  }
  std::string Write(const std::string& Rel, const std::string& Text) {
    WriteFileAtomic(Temp.File(Rel), Text);
    return Temp.File(Rel);
  }
  std::string Read(const std::string& Rel) { return ReadWholeFile(Temp.File(Rel)); }
  // Runs the script file Name from the search folder, as the editor's Run does.
  void Start(const std::string& Name, const std::string& Text) {
    Write("Files/Scripts/" + Name, Text);
    script::ResetAndRunScript(Name, script::TParmList{});
  }
  static bool Idle() { return script::OCLThread->Idle(); }

  TTempDir Temp;
  TUiTestHost Host;
};

}  // namespace orvix::test
