// orvix-run end to end: the program itself, started as a process.
#include <filesystem>
#include <string>

#include "BatchRunSupport.h"
#include "base/FileIO.h"

namespace orvix::test {
namespace {

using namespace chan;
using namespace op;

// Runs orvix-run as a child process and judges it by its exit status, its printed text and the
// files it leaves. A test first writes its script, deck or tape into Dir, then calls Batch, which
// adds the fixture's settings file, a time limit if none is given, and merges the error output
// into R.Output. The statuses tell outcomes apart: 0 for a good run, 1 for an error panel, 2 for a
// wrong stop address, 3 for the time limit, 4 for a processor check and 64 for a bad command line.
// The second half replaces the script by one-line options such as --load-card and --load-tape.
TEST_F(BatchRunTest, ARunThatStopsWhereExpectedExitsWithZero) {
  // CHKICTR takes a decimal address while the state is printed in octal. The tape's HPR is the
  // seventh instruction from 3, at 011, and the counter has moved past it to 012, which is 10
  // here.
  Script("GOOD.EC7", LoadAndCheck + "CHKICTR 10\n");
  // The --core range is octal: 20-22 covers the two summands and the sum that the tape's program
  // stores at 022. The script is named without its extension.
  const TRun R = Batch("--state --core 20-22 --mips --print '" + Dir.File("page.txt") + "' GOOD");
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_NE(R.Output.find("IC=00012\n"), std::string::npos) << R.Output;
  // The sum is 5555, or 12663 in octal. A core word prints as 12 octal digits and the accumulator
  // as a sign and 13, because it holds two more bits than a word's magnitude.
  EXPECT_NE(R.Output.find("00022=" + codes::IntToOct(1234 + 4321, 12) + "\n"), std::string::npos);
  EXPECT_NE(R.Output.find("AC=+" + codes::IntToOct(1234 + 4321, 13) + "\n"), std::string::npos);
  EXPECT_NE(R.Output.find("STOP="), std::string::npos);
  EXPECT_NE(R.Output.find("instructions="), std::string::npos);
  EXPECT_NE(R.Output.find("machine-seconds="), std::string::npos) << R.Output;
  const size_t Time = R.Output.find("\nTIME=");
  ASSERT_NE(Time, std::string::npos) << R.Output;
  // The 6 skips the newline and "TIME="; stoll then reads digits up to the end of the line.
  EXPECT_GT(std::stoll(R.Output.substr(Time + 6)), 10) << "ten instructions take more than ten cycles";
  ASSERT_TRUE(FileExists(Dir.File("page.txt")));
  EXPECT_NE(ReadWholeFile(Dir.File("page.txt")).find("HELLO FROM ORVIX"), std::string::npos);
}

TEST_F(BatchRunTest, AWrongStopAddressExitsWithTwo) {
  // Decimal 11 is 013, one past the counter's real value of 012, so both addresses in the message
  // are octal. The text given to CHKICTR comes first in the output.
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
  // Word 0 jumps to 1, then 1 and 2 jump to each other for good. The script would store into word
  // 3 only after PRESS START had come back, so a zero there shows that it did not go on.
  Script("LOOP.EC7", "CORE [0] = " + std::to_string(Inst(TRA, 1)) + " CORE [1] = " + std::to_string(Inst(TRA, 2)) +
                         " CORE [2] = " + std::to_string(Inst(TRA, 1)) + "\nPRESS START\nCORE [3] = 1\n");
  const TRun R = Batch("--timeout 0.5 --core 3-3 LOOP");
  EXPECT_EQ(R.Status, 3) << R.Output;
  EXPECT_NE(R.Output.find("timed out"), std::string::npos);
  EXPECT_NE(R.Output.find("00003=000000000000"), std::string::npos);  // the script ended too
  // This script loops without starting the machine, so the time limit has to cover the script's
  // own work as well as the processor's.
  Script("SPIN.EC7", ":L GOTO L\n");
  EXPECT_EQ(Batch("--timeout 0.5 SPIN").Status, 3);
}

TEST_F(BatchRunTest, TraceRecordingAndFile) {
  Script("T.EC7", LoadAndCheck);
  const TRun R = Batch("--record GD --trace '" + Dir.File("run.trc") + "' T");
  EXPECT_EQ(R.Status, 0) << R.Output;
  const std::string Trace = ReadWholeFile(Dir.File("run.trc"));
  EXPECT_NE(Trace.find("G000000 Power ON"), std::string::npos) << Trace.substr(0, 300);
  // The kind letter opens a line of the trace, so searching for it right after a line end cannot
  // match a D inside some entry's text.
  EXPECT_NE(Trace.find("\r\nD"), std::string::npos);
  EXPECT_EQ(Trace.find("\r\nI"), std::string::npos);  // instructions not recorded
}

// Punches a card of one word (a 9 in column 1) and a card of two words,
// then halts at 0206 (the counter shows 00207).
const std::vector<std::string> PunchTwoCards = {
    "       ORG     0200",         "START  WRS     01341",       "       RCHA    CMD1",
    "       TCOA    *",            "       WRS     01341",       "       RCHA    CMD2",
    "       TCOA    *",            "       HPR",                 "CMD1   IOCD    NINE,,1",
    "CMD2   IOCD    NUMS,,2",      "NINE   OCT     400000000000", "NUMS   OCT     123456701234",
    "       OCT     777000000777", "       END     START",
};

// Halts at 0206 (counter 00207) when sense switches 1 and 5 are on and 2 is
// off, elsewhere otherwise; AXT 5,3 sets index register 3 on a 7094 and
// registers 1 and 2 on a 709 (multiple tag mode).
const std::vector<std::string> SwitchesAndModel = {
    "       ORG     0200", "START  AXT     5,3",  "       SWT1",         "       TRA     NO",
    "       SWT5",         "       TRA     NO",   "       SWT2",         "       HPR",
    "NO     HPR",          "       END     START",
};

TEST_F(BatchRunTest, AOneLineRunLoadsADeckAndWritesThePunchedCards) {
  Deck("PUNCH2", PunchTwoCards);
  const std::string Punched = Dir.File("punched.cbn");
  const TRun R = Batch("--state --punch '" + Punched + "' --load-card '" + Dir.File("Scripts/PUNCH2.CBN") + "'");
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_NE(R.Output.find("IC=00207\n"), std::string::npos) << R.Output;
  // Each punched card is its own CBN image, so the expected file is two images joined in punching
  // order, not one image of three words.
  Bytes Expected = CbnFromWords({0400000000000});
  Append(Expected, CbnFromWords({0123456701234, 0777000000777}));
  EXPECT_EQ(ReadBytes(Punched), Expected);
  // Without --punch the deck goes to the punch's own file in the working folder.
  EXPECT_EQ(Batch("--load-card PUNCH2.CBN").Status, 0);  // found along the search folders
  // Batch starts the program with Dir as its working folder, so the default punch file lands
  // there. It is a new process with a fresh machine and must punch the same two cards.
  EXPECT_EQ(ReadBytes(Dir.File("Orv721.CBN")), Expected);
}

TEST_F(BatchRunTest, TheMachineIsSetUpBeforeTheLoad) {
  Deck("SW", SwitchesAndModel);
  // SWT skips the next instruction when its switch is on: 1 and 5 skip the jumps to NO, and 2,
  // being off, lets the HPR at 0206 run. The G entries must be recorded for the channel count to
  // show in the trace.
  const TRun On = Batch("--state --switches 1,5 --cpu 709 --channels 3 --record G --trace '" +
                        Dir.File("sw.trc") + "' --load-card SW.CBN");
  EXPECT_EQ(On.Status, 0) << On.Output;
  EXPECT_NE(On.Output.find("IC=00207\n"), std::string::npos) << On.Output;
  EXPECT_NE(On.Output.find("XR1=00005\nXR2=00005\nXR3=00000\n"), std::string::npos) << On.Output;
  EXPECT_NE(ReadWholeFile(Dir.File("sw.trc")).find("Channel count set to:  3"), std::string::npos);
  const TRun Off = Batch("--state --switches 1,2,5 --load-card SW.CBN");
  // With switch 2 on, SWT2 skips the HPR at 0206 and the one at NO, 0207, stops the machine with
  // the counter at 00210.
  EXPECT_NE(Off.Output.find("IC=00210\n"), std::string::npos) << Off.Output;  // switch 2 on
  EXPECT_NE(Off.Output.find("XR3=00005\n"), std::string::npos) << Off.Output;  // a 7094
}

TEST_F(BatchRunTest, AOneLineRunOfATapeAndOfTheHelloDemonstration) {
  const TRun Tape = Batch("--state --print '" + Dir.File("tape.txt") + "' --load-tape LOADER.BIN");
  EXPECT_EQ(Tape.Status, 0) << Tape.Output;
  EXPECT_NE(Tape.Output.find("IC=00012\n"), std::string::npos) << Tape.Output;
  EXPECT_NE(ReadWholeFile(Dir.File("tape.txt")).find("HELLO FROM ORVIX"), std::string::npos);

  const std::string Source = std::string(ORVIX_SOURCE_DIR) + "/Files/Source/HELLO.ASM";
  // The source's path is passed as well, so that assembly errors name HELLO.ASM in the source tree
  // and not a file in the test's folder.
  Deck("HELLO", ReadLines(Source), Source);
  const TRun Hello = Batch("--state --print '" + Dir.File("hello.txt") + "' --load-card HELLO.CBN");
  EXPECT_EQ(Hello.Status, 0) << Hello.Output;
  EXPECT_NE(Hello.Output.find("IC=00102\n"), std::string::npos) << Hello.Output;
  // The number of printed lines is compared, so a change to HELLO.ASM that adds or drops a line
  // needs HELLO.expected changed with it.
  EXPECT_EQ(ReadLines(Dir.File("hello.txt")).size(),
            ReadLines(std::string(ORVIX_SOURCE_DIR) + "/Files/Source/HELLO.expected").size());
}

TEST_F(BatchRunTest, AOneLineRunLoadsFromTheDriveNamedWithOtherTapesMounted) {
  using namespace chan;
  // Loaded from B1: waits for channel B, then selects tape A2 for writing.
  WriteBytes(Dir.File("Scripts/LOADB.BIN"),
             BinRecord({Ccw(CCIOCD, 2, 3), Inst(TCOB, 1), Inst(TRA, 3), Inst(WRS, 01202), Inst(HPR)}));
  WriteBytes(Dir.File("Scripts/DATA.BIN"), BinRecord({1, 2}));
  // The first three words of LOADB.BIN bring in the other two at 3 and 4. The HPR at 4 leaves the
  // counter at 5, which shows that the write select at 3 was accepted.
  const TRun Written = Batch("--state --tape A2=DATA.BIN --load-tape B1=LOADB.BIN");
  EXPECT_EQ(Written.Status, 0) << Written.Output;
  EXPECT_NE(Written.Output.find("IC=00005\n"), std::string::npos) << Written.Output;
  // The suffix :ro mounts the same file write protected, so the same program now fails at its WRS.
  const TRun Protected = Batch("--state --tape A2=DATA.BIN:ro --tape A3=SCRATCH --load-tape B1=LOADB.BIN");
  EXPECT_EQ(Protected.Status, 4) << Protected.Output;  // the select fails: a processor check
  EXPECT_NE(Protected.Output.find("Write Select on Write Protected device: 01202 (A2)"), std::string::npos)
      << Protected.Output;
  // A drive's name is checked.
  EXPECT_EQ(Batch("--tape J1=DATA.BIN --load-tape LOADB.BIN").Status, 64);
  // Unlike --load-tape, which takes a bare file name, --tape needs the drive in front.
  EXPECT_EQ(Batch("--tape DATA.BIN --load-tape LOADB.BIN").Status, 64);
}

TEST_F(BatchRunTest, AOneLineRunThatNeverStopsTimesOut) {
  Deck("LOOP", {"       ORG     0200", "START  TRA     START", "       END     START"});
  const TRun R = Batch("--timeout 0.5 --state --load-card LOOP.CBN");
  EXPECT_EQ(R.Status, 3) << R.Output;
  // The loop is one instruction that jumps to itself, so the counter reads 00200 wherever the time
  // limit cuts in.
  EXPECT_NE(R.Output.find("IC=00200\n"), std::string::npos) << R.Output;
}

TEST_F(BatchRunTest, AMissingDeckIsAnErrorPanel) {
  // The command line is well formed and only the file is absent, hence status 1 and not 64.
  const TRun R = Batch("--state --load-card NOSUCH.CBN");
  EXPECT_EQ(R.Status, 1) << R.Output;
  EXPECT_NE(R.Output.find("No such input file"), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find("COUNT=0\n"), std::string::npos) << R.Output;  // nothing was loaded
}

TEST_F(BatchRunTest, BadCombinationsAndValuesOfTheOneLineOptionsExitWith64) {
  Script("S.EC7", "CORE [1] = 1\n");
  // D.CBN and T.BIN are never created: status 64 shows that the options are refused before a file
  // is looked for. Channel counts of 0 and 9 fail here, while 8 is accepted in the last run of
  // this test.
  const struct {
    const char* Args;
    const char* Message;
  } Cases[] = {
      {"S --load-card D.CBN", "a script and --load-card or --load-tape cannot be run together"},
      {"--load-tape T.BIN S", "a script and --load-card or --load-tape cannot be run together"},
      {"--load-card D.CBN --load-tape T.BIN", "--load-card and --load-tape cannot be used together"},
      {"--cpu 7080 --load-card D.CBN", "bad or missing value for --cpu"},
      {"--channels 9 --load-card D.CBN", "bad or missing value for --channels"},
      {"--channels 0 --load-card D.CBN", "bad or missing value for --channels"},
      {"--switches 7 --load-card D.CBN", "bad or missing value for --switches"},
      {"--switches 1,,2 --load-card D.CBN", "bad or missing value for --switches"},
      {"--switches 1,x --load-card D.CBN", "bad or missing value for --switches"},
      {"--load-card", "bad or missing value for --load-card"},
      {"--punch= --load-card D.CBN", "bad or missing value for --punch"},
      {"--cpu 709", "no script given"},
  };
  for (const auto& C : Cases) {
    const TRun R = Batch(C.Args);
    EXPECT_EQ(R.Status, 64) << C.Args << "\n" << R.Output;
    EXPECT_NE(R.Output.find(std::string("orvix-run: ") + C.Message), std::string::npos) << C.Args << "\n" << R.Output;
  }
  // The options set the machine up for a script too.
  EXPECT_EQ(Batch("--switches 3 --cpu 704 --channels 8 S").Status, 0);
}

TEST_F(BatchRunTest, BadArgumentsExitWith64) {
  // Among these are a missing script, a reversed range, digits that are not octal, a zero limit,
  // two scripts and a value on a plain switch. Batch leaves out its own limit wherever --timeout
  // occurs, so the bare "--timeout" really ends the command line.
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
