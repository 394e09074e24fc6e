// orvix-run end to end: the program itself, started as a process.
#include <filesystem>
#include <string>

#include "BatchRunSupport.h"
#include "interface/FileIO.h"

namespace orvix::test {
namespace {

using namespace chan;
using namespace batchops;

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
