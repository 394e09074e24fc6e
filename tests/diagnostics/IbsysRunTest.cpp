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

// The characters of a BCD record's 6-bit frames (tape code: zone bit A
// inverted when bit B is set, octal 12 the zero).
std::string BcdText(const std::string& Frames) {
  static const char* Chars = "0123456789#=':>?+ABCDEFGHI?.)[<?-JKLMNOPQR!$*];? /STUVWXYZ?,(^\\?";
  std::string S;
  for (const char F : Frames) {
    int C = F & 077;
    if (C & 020) C ^= 040;
    if (C == 012) C = 0;
    S += Chars[C];
  }
  return S;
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
  const std::vector<std::string> Got = FramedRecords(Dir.File("SYSOU1.TAP"));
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

TEST_F(IbsysRunTest, FortranFourJobRunsUnderIbjob) {
  // A FORTRAN IV job of this test's own: IBJOB compiles it (a tape mark
  // after its END card), loads and runs it; its output goes to SYSOU1.
  WriteLinesAtomic(Dir.File("CUBES.JOB"), {
                                              "$JOB           CUBES",
                                              "$EXECUTE       IBJOB",
                                              "$IBJOB         GO",
                                              "$IBFTC CUBES",
                                              "C     SUM OF CUBES 1..10",
                                              "      N = 0",
                                              "      DO 10 I = 1, 10",
                                              "   10 N = N + I*I*I",
                                              "      WRITE (6,1) N",
                                              "    1 FORMAT (16H SUM OF CUBES IS,I8)",
                                              "      STOP",
                                              "      END",
                                              "~",
                                              "$IBSYS",
                                              "$STOP",
                                          });
  const script::TSysCmdResult Made =
      script::RunHostCommand("'" + RuntimeDir + "/Bin/orvix-tape' job CUBES.JOB CUBES.TAP 2>&1", Dir.Path());
  ASSERT_EQ(Made.ExitStatus, 0) << Made.Output;
  std::string Script = ReadWholeFile(RuntimeDir + "/Files/Scripts/IBSYS.EC7");
  for (size_t At = Script.find("SUMSQ2"); At != std::string::npos; At = Script.find("SUMSQ2"))
    Script.replace(At, 6, "CUBES");
  WriteFileAtomic(Dir.File("CUBES.EC7"), Script);
  const script::TSysCmdResult Run = script::RunHostCommand(
      "'" + RuntimeDir + "/Bin/orvix-run' --ini Test.INI --timeout 600 --state CUBES.EC7 2>&1", Dir.Path());
  EXPECT_EQ(StateValue(Run.Output, "IC"), "05370") << Run.Output;
  const std::vector<std::string> Page = NonEmptyLines(Dir.File("CUBES.PRN"));
  EXPECT_NE(std::find(Page.begin(), Page.end(), "END OF JOBS"), Page.end());
  std::string Output;
  for (const std::string& R : FramedRecords(Dir.File("SYSOU1.TAP"))) Output += BcdText(R);
  EXPECT_NE(Output.find("SUM OF CUBES IS    3025"), std::string::npos) << Output;
}

TEST_F(IbsysRunTest, AMissingTapeIsNamed) {
  std::filesystem::remove(Dir.File("SUMSQ2.TAP"));
  const script::TSysCmdResult Missing = RunScript("");
  EXPECT_EQ(Missing.ExitStatus, 1) << Missing.Output;
  EXPECT_NE(Missing.Output.find("SUMSQ2.TAP"), std::string::npos) << Missing.Output;
}

}  // namespace
}  // namespace orvix::test
