// orvix-run end to end: the program itself, started as a process.
#include <filesystem>
#include <string>

#include "channels/ChannelTestSupport.h"
#include "interface/FileIO.h"
#include "scripting/SysCmd.h"

namespace orvix::test {
namespace {

using namespace chan;

constexpr int TRA = 0020, HPR = 0420, CLA = 0500, ADD = 0400, STO = 0601;
constexpr int WRS = 0766, RCHA = 0540, TCOA = 0060;

// A self-loading tape: adds two words, prints a line, halts at 010.
Bytes LoaderTape() {
  std::vector<TWord> C(0130, 0);
  C[0] = Ccw(CCIOCD, 0130 - 3, 3);
  C[1] = Inst(TRA, 3);
  const TWord Program[] = {Inst(CLA, 020), Inst(ADD, 021), Inst(STO, 022), Inst(WRS, 01361),
                           Inst(RCHA, 030), Inst(TCOA, 010), Inst(HPR)};
  std::copy(std::begin(Program), std::end(Program), C.begin() + 3);
  C[020] = 1234;
  C[021] = 4321;
  C[030] = Ccw(CCIOCD, 24, 0100);
  const std::vector<TWord> Line = RowBinaryImage("HELLO FROM ORVIX");
  std::copy(Line.begin(), Line.end(), C.begin() + 0100);
  return BinRecord(C);
}

struct TRun {
  int Status = -1;
  std::string Output;
};

class BatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Dir.File("Scripts"));
    WriteText(Dir.File("Test.INI"), "[Operation]\nSearchPath1=" + Dir.File("Scripts") +
                                        "\nOutputPath=" + Dir.File("Output") + "\n");
    WriteBytes(Dir.File("Scripts/LOADER.BIN"), LoaderTape());
  }
  void Script(const std::string& Name, const std::string& Text) { WriteText(Dir.File("Scripts/" + Name), Text); }
  // Runs orvix-run with the test's settings file and the arguments (and a
  // time limit, unless they give one).
  TRun Batch(const std::string& Args) {
    const std::string Limit = Args.find("--timeout") == std::string::npos ? " --timeout 120 " : " ";
    const std::string Cmd = std::string(ORVIX_RUNTIME_DIR) + "/Bin/orvix-run --ini '" + Dir.File("Test.INI") +
                            "'" + Limit + Args + " 2>&1";
    const script::TSysCmdResult R = script::RunHostCommand(Cmd, Dir.Path());
    return {R.Ran ? R.ExitStatus : -1, R.Output};
  }

  TTempDir Dir;
};

const std::string LoadAndCheck =
    "* Mount a self-loading tape, load it and check where it stopped.\n"
    "CONFIG ADD TAPE A1\n"
    "MOUNT TAPE A1 FILE 'LOADER.BIN'\n"
    "PRESS LOADTAPE\n";

TEST_F(BatchRunTest, ARunThatStopsWhereExpectedExitsWithZero) {
  Script("GOOD.EC7", LoadAndCheck + "CHKICTR 10\n");
  const TRun R = Batch("--state --core 20-22 --mips --print '" + Dir.File("page.txt") + "' GOOD");
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_NE(R.Output.find("IC=00012\n"), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find("00022=" + codes::IntToOct(1234 + 4321, 12) + "\n"), std::string::npos);
  EXPECT_NE(R.Output.find("AC=+" + codes::IntToOct(1234 + 4321, 13) + "\n"), std::string::npos);
  EXPECT_NE(R.Output.find("STOP="), std::string::npos);
  EXPECT_NE(R.Output.find("instructions="), std::string::npos);
  ASSERT_TRUE(FileExists(Dir.File("page.txt")));
  EXPECT_NE(ReadWholeFile(Dir.File("page.txt")).find("HELLO FROM ORVIX"), std::string::npos);
}

TEST_F(BatchRunTest, AWrongStopAddressExitsWithTwo) {
  Script("BAD.EC7", LoadAndCheck + "CHKICTR 11 'stopped elsewhere'\n");
  const TRun R = Batch("BAD.EC7");
  EXPECT_EQ(R.Status, 2) << R.Output;
  EXPECT_NE(R.Output.find("stopped elsewhere\n\nThe emulator has stopped at address 00012\n"
                          ", but a stop at address 00013 was expected."),
            std::string::npos)
      << R.Output;
}

TEST_F(BatchRunTest, ASyntaxErrorExitsWithOneAndNamesTheLine) {
  Script("SYNTAX.EC7", "CORE [1] = 1\n\nSET SENSW 9 ON\nCORE [2] = 2\n");
  const TRun R = Batch(Dir.File("Scripts/SYNTAX.EC7") + " --core 1-2");
  EXPECT_EQ(R.Status, 1) << R.Output;
  EXPECT_NE(R.Output.find("Error in line 3 of SYNTAX.EC7:-\n\nSET SENSW 9 ON\n\n"
                          "Value too large. Max allowed=6: \"9\""),
            std::string::npos)
      << R.Output;
  EXPECT_NE(R.Output.find("00001=000000000001\n00002=000000000000\n"), std::string::npos);
  EXPECT_EQ(Batch("NOSUCH").Status, 1);
}

TEST_F(BatchRunTest, ARunThatTakesTooLongExitsWithThree) {
  Script("LOOP.EC7", "CORE [0] = " + std::to_string(Inst(TRA, 1)) + " CORE [1] = " + std::to_string(Inst(TRA, 2)) +
                         " CORE [2] = " + std::to_string(Inst(TRA, 1)) + "\nPRESS START\nCORE [3] = 1\n");
  const TRun R = Batch("--timeout 0.5 --core 3-3 LOOP");
  EXPECT_EQ(R.Status, 3) << R.Output;
  EXPECT_NE(R.Output.find("timed out"), std::string::npos);
  EXPECT_NE(R.Output.find("00003=000000000000"), std::string::npos);  // the script ended too
  Script("SPIN.EC7", ":L GOTO L\n");
  EXPECT_EQ(Batch("--timeout 0.5 SPIN").Status, 3);
}

TEST_F(BatchRunTest, TraceRecordingAndFile) {
  Script("T.EC7", LoadAndCheck);
  const TRun R = Batch("--record GD --trace '" + Dir.File("run.trc") + "' T");
  EXPECT_EQ(R.Status, 0) << R.Output;
  const std::string Trace = ReadWholeFile(Dir.File("run.trc"));
  EXPECT_NE(Trace.find("G000000 Power ON"), std::string::npos) << Trace.substr(0, 300);
  EXPECT_NE(Trace.find("\r\nD"), std::string::npos);
  EXPECT_EQ(Trace.find("\r\nI"), std::string::npos);  // instructions not recorded
}

TEST_F(BatchRunTest, BadArgumentsExitWith64) {
  for (const char* Args : {"--timeout 5", "--bogus X", "--core 7-1 X", "--core 8-9 X", "--timeout 0 X", "--timeout",
                           "--record Q X", "--option 0 X", "A B", "--state=1 X"}) {
    const TRun R = Batch(Args);
    EXPECT_EQ(R.Status, 64) << Args << "\n" << R.Output;
    EXPECT_NE(R.Output.find("usage: orvix-run"), std::string::npos) << Args;
  }
  EXPECT_EQ(Batch("--help").Status, 0);
}

}  // namespace
}  // namespace orvix::test
