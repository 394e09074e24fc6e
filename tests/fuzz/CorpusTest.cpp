// Every saved fuzz input of the loaders runs through its target's body:
// the inputs that once failed stay fixed, and the seeds still load.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestMachine.h"
#include <string>

#include "AsmFuzzBody.h"
#include "DeckFuzzBody.h"
#include "SettingsFuzzBody.h"
#include "TapeFuzzBody.h"
#include "TraceFuzzBody.h"
#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "base/Hooks.h"
#include "base/Host.h"

namespace orvix::test {
namespace {

using TBody = int (*)(const uint8_t*, size_t);

// A wrong result is recorded with the input's path and the loop goes on, so one run shows every
// input that fails this way. A missing corpus folder throws instead.
void RunCorpus(const std::string& Name, TBody Body) {
  int Inputs = 0;
  for (const auto& E : std::filesystem::directory_iterator(std::string(ORVIX_FUZZ_DIR) + "/corpus-" + Name)) {
    const std::string Bytes = ReadWholeFile(E.path().string());
    // Only the addresses are compared: a body may install its own host or hooks, but must put the
    // earlier objects back before it returns, or the next input would start with the wrong ones.
    THost* HostBefore = &Host();
    THooks* HooksBefore = &Hooks();
    EXPECT_EQ(Body(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()), 0) << E.path();
    EXPECT_EQ(&Host(), HostBefore);
    EXPECT_EQ(&Hooks(), HooksBefore);
    ++Inputs;
  }
  // Without this, an empty folder would pass with nothing run.
  EXPECT_GT(Inputs, 0);
  // Done once after the last input, not between inputs, so each body has to set up the machine
  // state it needs.
  chan::DropChannels();
}

// The first argument completes the folder name: "tape" reads corpus-tape.
TEST(FuzzCorpusTest, TapeImages) { RunCorpus("tape", fuzz::FuzzTape); }
TEST(FuzzCorpusTest, CardDecks) { RunCorpus("deck", fuzz::FuzzDeck); }
TEST(FuzzCorpusTest, TraceFiles) { RunCorpus("trace", fuzz::FuzzTraceFile); }
TEST(FuzzCorpusTest, SettingsFiles) { RunCorpus("settings", fuzz::FuzzSettings); }
TEST(FuzzCorpusTest, AssemblerSource) { RunCorpus("asm", fuzz::FuzzAssembler); }

}  // namespace
}  // namespace orvix::test
