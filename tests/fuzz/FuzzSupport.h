// What the loader fuzz targets share: a host and hooks with nothing behind
// them that stop a machine run after a budget, a scratch folder of the
// process's own for the files made from the inputs, and a fresh machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Hooks.h"
#include "base/Host.h"
#include "support/TestMachine.h"

namespace orvix::fuzz {

// No windows, no dialogs, no shell: message boxes answer Yes or OK, file
// dialogs are cancelled, sleeping returns at once.
class TQuietHost : public THost {
 public:
  void SleepMs(int) override {}
  TMsgResult MessageBox(const std::string&, const std::string&, TMsgButtons Buttons, TMsgIcon) override {
    return Buttons == TMsgButtons::OK ? TMsgResult::OK : TMsgResult::Yes;
  }
  bool FileDialog(TFileDialogRequest&) override { return false; }
  void ShowErrorPanel(const std::string&, const std::string&) override {}
};

// The run loop refreshes the displays every TrueFact passes (100 on a fuzz
// machine): after Budget refreshes the machine and its channels are stopped,
// as an operator would.
class TBudgetHooks : public THooks {
 public:
  static constexpr int Budget = 20;
  int Refreshes = 0;
  void UpdateDisplays() override;
};

// Installs the quiet host and the budget hooks and points the program's,
// the search and the output folders at the scratch folder Name for one
// input; puts everything back at the end.
class TFuzzScope {
 public:
  explicit TFuzzScope(const char* Name);
  ~TFuzzScope();
  TFuzzScope(const TFuzzScope&) = delete;
  TFuzzScope& operator=(const TFuzzScope&) = delete;

  // Writes the bytes as the file Name in the scratch folder; its full name.
  std::string File(const std::string& Name, const uint8_t* Data, size_t Size) const;
  const std::string& Folder() const { return Dir; }

  TQuietHost Quiet;
  TBudgetHooks Budget;

 private:
  std::string Dir;
  THost* OldHost;
  THooks* OldHooks;
};

// A fresh machine for one input: built as the programs' start-up builds it
// for the first, for the others with new channels and units and cleared as
// the console's Clear clears it. The trace log records the device category,
// whose lines tell what the units read; the true factor is 100.
void FreshMachine();

}  // namespace orvix::fuzz
