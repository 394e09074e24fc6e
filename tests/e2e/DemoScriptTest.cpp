// The demonstration scripts end to end in the batch runner: the built
// orvix-run runs each script of Files/Scripts against the built runtime
// folders (decks, tapes, scripts), with a settings file of the test's own
// whose output folder is a temporary folder. Each run must end with exit
// status 0 (no script error, no error panel, every CHKICTR matching), and
// the printed pages must be the expected pages kept beside the sources.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DemoSupport.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

const std::string RuntimeDir = ORVIX_RUNTIME_DIR;
const std::string Runner = RuntimeDir + "/Bin/orvix-run";

class DemoScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(Runner)) GTEST_SKIP() << "orvix-run is not built";
    // The runtime's own search folders, and an output folder of this test.
    WriteLinesAtomic(Temp.File("Orvix.INI"), {"[Operation]", "SearchPath1=" + RuntimeDir + "/Files",
                                              "SearchPath2=" + RuntimeDir + "/Files/Scripts",
                                              "SearchPath3=" + RuntimeDir + "/Files/Cards",
                                              "SearchPath4=" + RuntimeDir + "/Files/Tapes",
                                              "OutputPath=" + Temp.File("Output"), "RunStartUpScript=0"});
  }

  // Runs orvix-run on the script with the options; its exit status.
  int Run(const std::string& Script, const std::string& Options = "") {
    const std::string Command = "cd '" + Temp.Path() + "' && '" + Runner +
                                "' --ini Orvix.INI --timeout 600 --print PAGE.PRN " + Options + " " + Script +
                                " > run.out 2>&1";
    const int Status = std::system(Command.c_str());
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  }
  std::string RunOutput() const { return ReadWholeFile(Temp.File("run.out")); }

  // The page written by --print, and a page a script saved (in the working folder).
  std::vector<std::string> Page() const { return RightTrimmed(ReadLines(Temp.File("PAGE.PRN"))); }
  std::vector<std::string> Saved(const std::string& Name) const {
    return RightTrimmed(ReadLines(Temp.File(Name)));  // the working folder
  }

  TTempDir Temp;
};

TEST_F(DemoScriptTest, EachDemonstrationScriptRunsToItsHaltAndPrintsItsPage) {
  for (const std::string Name : {"HELLO", "TABLE", "TAPES", "LIGHTS", "PIDIGITS"}) {
    SCOPED_TRACE(Name);
    ASSERT_EQ(Run(Name + ".EC7"), 0) << RunOutput();
    EXPECT_EQ(Page(), ExpectedLines(Name));
    EXPECT_EQ(Saved(Name + ".PRN"), ExpectedLines(Name));
  }
  // TAPES saved the tape it wrote on B1.
  const std::string Tape = ReadWholeFile(Temp.File("TAPEB1.BIN"));
  EXPECT_EQ(Bytes(Tape.begin(), Tape.end()), TapesTape());
}

TEST_F(DemoScriptTest, TheStartUpScriptRunsEveryDemonstrationByDefault) {
  ASSERT_EQ(Run("OrvDemo.EC7"), 0) << RunOutput();
  for (const std::string Name : {"HELLO", "TABLE", "TAPES", "LIGHTS", "PIDIGITS"})
    EXPECT_EQ(Saved(Name + ".PRN"), ExpectedLines(Name)) << Name;
  EXPECT_EQ(Page(), ExpectedLines("PIDIGITS"));  // the last one's page is left in the printer
  EXPECT_NE(RunOutput().find("Welcome to the Orvix 7094."), std::string::npos) << RunOutput();
}

TEST_F(DemoScriptTest, TheStartUpScriptRunsTheOneDemonstrationChosen) {
  // Option 4 is TAPES; the scripts' own dialogs fall back to their first option.
  ASSERT_EQ(Run("OrvDemo.EC7", "--option 4"), 0) << RunOutput();
  EXPECT_EQ(Page(), ExpectedLines("TAPES"));
  EXPECT_FALSE(FileExists(Temp.File("HELLO.PRN")));
  EXPECT_FALSE(FileExists(Temp.File("PIDIGITS.PRN")));
}

}  // namespace
}  // namespace orvix::test
