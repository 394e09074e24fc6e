// Scripts run end to end: the script thread against the batch host, with
// this test's thread as the interface thread.
#pragma once
#include <sstream>
#include <string>

#include "batch/BatchHost.h"
#include "support/MachineFixture.h"

namespace orvix::test {

// Hooks that also count what the script side told the windows.
class TScriptHooks : public TTestHooks {
 public:
  int DriveDisplays = 0;
  int CheckBoxUpdates = 0;
  std::vector<bool> RunStates;
  void DisplayDrives() override { ++DriveDisplays; }
  void UpdateWindowCBs() override { ++CheckBoxUpdates; }
  void ScriptRunState(bool Running) override { RunStates.push_back(Running); }
};

class ScriptTest : public MachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a script file into the scripts folder; returns its path.
  std::string WriteScript(const std::string& Name, const std::string& Text);
  // Writes T.EC7 and runs it to its end.
  void Run(const std::string& Text);
  // Runs the script file Name (found along the search folders) to its end.
  void RunFile(const std::string& Name);
  // Waits until no script runs and the script thread waits.
  void WaitIdle();
  // The message of the last error panel after its "Error in line" heading,
  // or the whole text of a panel of another kind; empty when none was shown.
  std::string LastError() const;
  // The whole text of the last error panel.
  std::string LastPanel() const;
  // Runs Text and returns LastError().
  std::string ErrorOf(const std::string& Text);

  std::ostringstream Out;
  TBatchHost Batch{Out};
  TScriptHooks Hooks;
  std::string ScriptDir;
};

}  // namespace orvix::test
