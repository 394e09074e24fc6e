// IBM's IBSYS (version 13) runs a FORTRAN II job as the machine's operator
// ran it, through the shipped script IBSYS.EC7 in the batch runner: 7094
// mode, the system tape on A1, the job tape on A2, scratch tapes for the
// rest; Load Tape from A1. The FORTRAN monitor compiles and runs the
// program, IBSYS prints "END OF JOBS" and halts. The printed page and the
// output tape SYSOU1 are compared with what the machine gave. The tapes are
// kept outside the repository (ORVIX_SOFTWARE_DIR).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "diagnostics/RunOutputs.h"
#include "scripting/SysCmd.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

const std::string Ibsys = std::string(ORVIX_SOFTWARE_DIR) + "/ibsys";
const std::string RuntimeDir = ORVIX_RUNTIME_DIR;

// A framed tape image's records: the 6-bit frames of each, a tape mark as
// "*EOF*" (parity bits are not data).
std::vector<std::string> FramedRecords(const std::string& File) {
  const std::string B = ReadWholeFile(File);
  auto Length = [&B](size_t O) {
    uint32_t L = 0;
    for (int I = 3; I >= 0; --I) L = (L << 8) | static_cast<uint8_t>(B[O + size_t(I)]);
    return L;
  };
  std::vector<std::string> Records;
  size_t O = 0;
  while (O + 4 <= B.size()) {
    const uint32_t L = Length(O);
    if (L == 0xFFFFFFFF) break;
    if (L == 0) {
      Records.push_back("*EOF*");
      O += 4;
      continue;
    }
    std::string R = B.substr(O + 4, L);
    for (char& C : R) C = static_cast<char>(C & 077);
    Records.push_back(R);
    O += 4 + L + (L & 1) + 4;
  }
  return Records;
}

class IbsysRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(Ibsys + "/IBSYS13.TAP")) GTEST_SKIP() << "the IBSYS system tape is not at " << Ibsys;
    // The shared folder may be read-only: the run works on copies in its
    // working folder, where the script looks for them.
    for (const char* F : {"IBSYS13.TAP", "SUMSQ2.TAP"}) std::filesystem::copy_file(Ibsys + "/" + F, Dir.File(F));
    WriteLinesAtomic(Dir.File("Test.INI"), {"[Operation]", "SearchPath1=" + RuntimeDir + "/Files/Scripts",
                                            "OutputPath=" + Dir.File("Output"), "RunStartUpScript=0"});
  }
  // orvix-run on the shipped script in the working folder.
  script::TSysCmdResult RunScript(const std::string& Options) {
    return script::RunHostCommand(
        "'" + RuntimeDir + "/Bin/orvix-run' --ini Test.INI --timeout 600 " + Options + " IBSYS.EC7 2>&1", Dir.Path());
  }
  TTempDir Dir;
};

TEST_F(IbsysRunTest, FortranJobCompilesRunsAndPrintsAsOnTheMachine) {
  const script::TSysCmdResult Run = RunScript("--state --print PRINT.TXT");
  ASSERT_TRUE(Run.Ran);
  EXPECT_EQ(Run.ExitStatus, 0) << Run.Output;
  EXPECT_EQ(StateValue(Run.Output, "CHECK"), "0") << Run.Output;
  EXPECT_EQ(StateValue(Run.Output, "STOP"), "Stopped - Press Start") << Run.Output;
  EXPECT_EQ(StateValue(Run.Output, "IC"), "05370") << Run.Output;
  const std::vector<std::string> Page = NonEmptyLines(Dir.File("PRINT.TXT"));
  EXPECT_NE(std::find(Page.begin(), Page.end(), " SUM OF SQUARES IS   385"), Page.end());
  EXPECT_EQ(Page, NonEmptyLines(Ibsys + "/expected/SUMSQ2.PRINT.TXT"));
  const std::vector<std::string> Got = FramedRecords(Dir.File("Output/SYSOU1.TAP"));
  const std::vector<std::string> Want = FramedRecords(Ibsys + "/expected/SUMSQ2.SYSOU1.TAP");
  ASSERT_EQ(Got.size(), Want.size());
  for (size_t I = 0; I < Got.size(); ++I) EXPECT_EQ(Got[I], Want[I]) << "SYSOU1 record " << I + 1;
}

TEST_F(IbsysRunTest, RunsFromTheJobTapeMadeOfTheTextJob) {
  std::filesystem::remove(Dir.File("SUMSQ2.TAP"));
  std::filesystem::copy_file(Ibsys + "/SUMSQ2.JOB", Dir.File("SUMSQ2.JOB"));
  const script::TSysCmdResult Made =
      script::RunHostCommand("'" + RuntimeDir + "/Bin/orvix-tape' job SUMSQ2.JOB SUMSQ2.TAP 2>&1", Dir.Path());
  ASSERT_EQ(Made.ExitStatus, 0) << Made.Output;
  const script::TSysCmdResult Run = RunScript("--state --print PRINT.TXT");
  EXPECT_EQ(StateValue(Run.Output, "IC"), "05370") << Run.Output;
  EXPECT_EQ(NonEmptyLines(Dir.File("PRINT.TXT")), NonEmptyLines(Ibsys + "/expected/SUMSQ2.PRINT.TXT"));
}

TEST_F(IbsysRunTest, AMissingTapeIsNamed) {
  std::filesystem::remove(Dir.File("SUMSQ2.TAP"));
  const script::TSysCmdResult Missing = RunScript("");
  EXPECT_EQ(Missing.ExitStatus, 1) << Missing.Output;
  EXPECT_NE(Missing.Output.find("SUMSQ2.TAP"), std::string::npos) << Missing.Output;
}

}  // namespace
}  // namespace orvix::test
