/*
 * Gives each test a freshly built machine and a folder of its own: SetUp registers the recording
 * host and hooks and builds the machine, RunFrom and Resume run it, and TearDown drops the
 * channels before it unregisters both.
 */
#include "support/MachineFixture.h"

#include <filesystem>
#include <random>

#include "channels/XChanDevs.h"
#include "operator/ConsoleActions.h"
#include "base/FilePaths.h"
#include "session/MachineSetup.h"
#include "processor/FCoreView.h"
#include "processor/InstrTrace.h"
#include "processor/XCPU.h"

namespace orvix::test {

namespace fs = std::filesystem;

TTempDir::TTempDir() {
  std::random_device RD;
  fs::path P = fs::temp_directory_path() / ("orvix-test-" + std::to_string(RD()) + "-" +
                                            std::to_string(RD()));
  fs::create_directories(P);
  Dir = P.string();
}

TTempDir::~TTempDir() {
  // With an error code remove_all reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code EC;
  fs::remove_all(Dir, EC);
}

void UseTestFolders(const TTempDir& T) {
  paths::EXEPATH = T.Path() + "/Bin/";
  paths::EXENAME = "Orvix";
  paths::SearchPaths.clear();
  paths::OutputPath = T.File("Output");
}

void MachineTest::SetUp() {
  SetHost(&TestHost);
  SetHooks(&TestHooks);
  UseTestFolders(Temp);
  BuildMachine(Machine, Views);
  // Clears what the build itself recorded; the objects are assigned in place, so the registered
  // pointers stay good.
  TestHooks = TTestHooks();
  TestHost = TTestHost();
}

void MachineTest::TearDown() {
  // The units go while this test's folders still exist: a unit going away
  // writes back its modified medium.
  chan::DropChannels();
  SetHooks(nullptr);
  SetHost(nullptr);
}

void MachineTest::Place(TAddr At, std::initializer_list<TWord> Words) {
  // Addresses wrap: after 077777 the next word goes to 0.
  for (TWord W : Words) core::Core[At++ & 077777] = W & WD36Mask;
}

void MachineTest::RunFrom(TAddr At) {
  cpu::SetIC(At, TCNONE);
  Resume();
}

void MachineTest::Resume() {
  console::PrepareRun(Machine);
  cpu::Process(Machine);
}

}  // namespace orvix::test
