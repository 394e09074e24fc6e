/*
 * Carries a script test from text to result: the text is written into a temporary scripts folder,
 * started by name on the script thread, and the batch host pumps the interface until that thread
 * is idle. Errors are then read from the panels the host collected. SetUp must put the folder on
 * the search path first.
 */
#include "ScriptFixture.h"

#include <filesystem>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "scripting/OCLThread.h"

namespace orvix::test {

void ScriptTest::SetUp() {
  MachineTest::SetUp();
  SetHost(&Batch);
  SetHooks(&Hooks);
  ScriptDir = Temp.File("Scripts");
  std::filesystem::create_directories(ScriptDir);
  std::filesystem::create_directories(Temp.File("Bin"));
  paths::SearchPaths = {ScriptDir};
  script::OCLThread->SYSCMDDIR = paths::EXEPATH;
}

void ScriptTest::TearDown() {
  script::DestroyScriptThread();
  MachineTest::TearDown();
}

std::string ScriptTest::WriteScript(const std::string& Name, const std::string& Text) {
  std::string Path = ScriptDir + "/" + Name;
  WriteFileAtomic(Path, Text);
  return Path;
}

void ScriptTest::Run(const std::string& Text) {
  WriteScript("T.EC7", Text);
  RunFile("T");
}

void ScriptTest::RunFile(const std::string& Name) {
  script::ResetAndRunScript(Name, script::TParmList{});
  WaitIdle();
}

void ScriptTest::WaitIdle() {
  Batch.RunUntil([] { return script::OCLThread->Idle(); });
}

std::string ScriptTest::LastPanel() const {
  return Batch.ErrorPanels.empty() ? "" : Batch.ErrorPanels.back();
}

std::string ScriptTest::LastError() const {
  std::string P = LastPanel();
  size_t Heading = P.find(":-\r\r");
  if (Heading == std::string::npos) return P;
  size_t Line = P.find("\r\r", Heading + 4);
  return Line == std::string::npos ? P : P.substr(Line + 2);
}

std::string ScriptTest::ErrorOf(const std::string& Text) {
  Batch.ErrorPanels.clear();
  Run(Text);
  return LastError();
}

}  // namespace orvix::test
