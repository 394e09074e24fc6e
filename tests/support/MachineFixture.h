// Test support: a fresh machine for every test, a recording host and hooks,
// a private output folder, and helpers to build instruction words.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/Hooks.h"
#include "base/Host.h"
#include "processor/UCPUDefs.h"
#include "support/TestMachine.h"
#include "support/TestViews.h"

namespace orvix::test {

// A host that records what the core asked of the platform.
class TTestHost : public THost {
 public:
  std::vector<std::string> Messages;      // texts of message boxes
  std::vector<std::string> ErrorPanels;   // "title: message"
  int Pumps = 0;
  int Sleeps = 0;
  TMsgResult Answer = TMsgResult::No;     // the answer to Yes/No questions

  void ProcessMessages() override { ++Pumps; }
  void SleepMs(int) override { ++Sleeps; }
  TMsgResult MessageBox(const std::string& Text, const std::string&, TMsgButtons Buttons,
                        TMsgIcon) override {
    Messages.push_back(Text);
    return Buttons == TMsgButtons::OK ? TMsgResult::OK : Answer;
  }
  void ShowErrorPanel(const std::string& Title, const std::string& Message) override {
    ErrorPanels.push_back(Title + ": " + Message);
  }

  // File dialogs: each one asked for is kept; the operator chooses the next
  // of DialogChoices, or cancels when none is left.
  std::vector<TFileDialogRequest> Dialogs;
  std::vector<std::string> DialogChoices;
  bool FileDialog(TFileDialogRequest& R) override {
    Dialogs.push_back(R);
    if (DialogChoices.empty()) return false;
    R.FileName = DialogChoices.front();
    DialogChoices.erase(DialogChoices.begin());
    return true;
  }
};

// Hooks that count what the core told the interface.
class TTestHooks : public THooks {
 public:
  int Displays = 0;
  int TraceOns = 0;
  int TapeDisplays = 0;
  std::vector<int> SenseTests;
  std::vector<int> PlotFetches, PlotReads, PlotWrites;
  int PlotClears = 0;
  std::vector<int> CoreUpdates;

  void UpdateDisplays() override { ++Displays; }
  void SetTraceOn() override { ++TraceOns; }
  void FinishTapeDisplays() override { ++TapeDisplays; }
  void CoreUpdate(int32_t AD) override { CoreUpdates.push_back(AD); }
  void PlotFetch(int32_t AD) override { PlotFetches.push_back(AD); }
  void PlotRead(int32_t AD) override { PlotReads.push_back(AD); }
  void PlotWrite(int32_t AD) override { PlotWrites.push_back(AD); }
  void PlotClear() override { ++PlotClears; }
  void SenseSwitchTested(int SW) override { SenseTests.push_back(SW); }
};

// A folder of its own for one test, removed afterwards.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  const std::string& Path() const { return Dir; }
  std::string File(const std::string& Name) const { return Dir + "/" + Name; }

 private:
  std::string Dir;
};

// The program's folder, the output folder and the search folders of a test,
// all in its own folder T.
void UseTestFolders(const TTempDir& T);

// Every test of the machine starts from a freshly built machine, with the
// output folder in a temporary folder and the recording host and hooks.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Places words into core from address At on.
  static void Place(TAddr At, std::initializer_list<TWord> Words);
  // Runs the machine from address At (as the console's Start would) until it stops.
  static void RunFrom(TAddr At);
  // Starts again where the machine stopped (a pending HTR target first).
  static void Resume();

  TTestHost TestHost;
  TTestHooks TestHooks;
  TTempDir Temp;
};

// An instruction word: operation code (12 bits, sign = 04000), address, tag, decrement.
constexpr TWord Inst(int Op, TAddr Y = 0, int Tag = 0, TAddr Decr = 0) {
  return (TWord(Op) << 24) | (TWord(Decr & 077777) << 18) | (TWord(Tag & 7) << 15) | (Y & 077777);
}
// A prefix-type instruction word (TXI, TIX, ...): 3-bit prefix, decrement, tag, address.
constexpr TWord PInst(int Prefix, TAddr Y, int Tag, TAddr Decr) {
  return (TWord(Prefix) << 33) | (TWord(Decr & 077777) << 18) | (TWord(Tag & 7) << 15) | (Y & 077777);
}
// An indirectly addressed instruction word.
constexpr TWord Indirect(TWord W) { return W | 0000060000000; }

}  // namespace orvix::test
