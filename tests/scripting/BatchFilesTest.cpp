// orvix-run writes what it is asked to write, or says why not, and says
// when the machine ended in a check.
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "BatchRunSupport.h"
#include "base/FileIO.h"
#include "scripting/SysCmd.h"

namespace orvix::test {
namespace {

class BatchFilesTest : public BatchRunTest {
 protected:
  // A file a run writes under a name without a folder: in its working folder.
  std::string Output(const std::string& Name) const { return Dir.File(Name); }
};

// Bytes that are no program at all, the same on every run. With this seed
// the first instruction loaded from them, at location 1, has an operation
// code the machine lacks.
constexpr unsigned RandomTapeSeed = 7;
Bytes RandomBytes(size_t Size, unsigned Seed) {
  std::mt19937 Gen(Seed);
  Bytes B(Size);
  for (auto& Byte : B) Byte = static_cast<uint8_t>(Gen());
  return B;
}

TEST_F(BatchFilesTest, ARunThatEndsInAProcessorCheckExitsWithFourAndSaysWhy) {
  WriteBytes(Dir.File("Scripts/RANDOM.BIN"), RandomBytes(200 * 1024, RandomTapeSeed));
  Script("RANDOM.EC7", "CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE 'RANDOM.BIN'\nPRESS LOADTAPE\n");
  const TRun R = Batch("--state RANDOM");
  EXPECT_EQ(R.Status, 4) << R.Output;
  EXPECT_NE(R.Output.find("CHECK=1\n"), std::string::npos) << R.Output;
  const size_t Message = R.Output.find("orvix-run: processor check: Invalid OpCode: ");
  ASSERT_NE(Message, std::string::npos) << R.Output;
  EXPECT_EQ(R.Output.substr(R.Output.find('\n', Message) - 9, 9), " at 00001") << R.Output;
  // The same in one line.
  const TRun Line = Batch("--load-tape '" + Dir.File("Scripts/RANDOM.BIN") + "'");
  EXPECT_EQ(Line.Status, 4) << Line.Output;
  EXPECT_NE(Line.Output.find("orvix-run: processor check: Invalid OpCode: "), std::string::npos) << Line.Output;
  // Reset clears the check: the run ends well.
  Script("RESET.EC7", "CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE 'RANDOM.BIN'\nPRESS LOADTAPE\nPRESS RESET\n");
  const TRun Reset = Batch("--state RESET");
  EXPECT_EQ(Reset.Status, 0) << Reset.Output;
  EXPECT_EQ(Reset.Output.find("check:"), std::string::npos) << Reset.Output;
}

TEST_F(BatchFilesTest, AChannelProgramThatNeverEndsIsStoppedByTheTimeLimit) {
  // The first word loaded is the channel's next command: a transfer to itself.
  WriteBytes(Dir.File("Scripts/LOOP.BIN"), BinRecord({Ccw(chan::CCTCH, 0, 0), 0, 0}));
  Script("CHLOOP.EC7", "CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE 'LOOP.BIN'\nPRESS LOADTAPE\n");
  const TRun R = Batch("--timeout 0.5 --state CHLOOP");
  EXPECT_EQ(R.Status, 3) << R.Output;
  EXPECT_EQ(R.Output.find("did not stop"), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find("CHECK=1\n"), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find("orvix-run: channel check: Channel Stop by Operator"), std::string::npos) << R.Output;
}

TEST_F(BatchFilesTest, ASaveToAnotherNameWritesTheImageThere) {
  Script("COPY.EC7", "CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE 'LOADER.BIN'\nSAVE TAPE A1 TO FILE 'COPY.BCD'\n");
  const TRun R = Batch("COPY");
  EXPECT_EQ(R.Status, 0) << R.Output;
  ASSERT_TRUE(FileExists(Output("COPY.BCD"))) << R.Output;
  EXPECT_EQ(ReadBytes(Output("COPY.BCD")), LoaderTape());
  EXPECT_FALSE(FileExists(Dir.File("Output/COPY.BCD"))) << "not in the settings' output folder";
  EXPECT_NE(R.Output.find("orvix-run: wrote " + Output("COPY.BCD") + "\n"), std::string::npos) << R.Output;
}

TEST_F(BatchFilesTest, SetLogOnWritesTheInstructionCountLogAtTheEnd) {
  Script("LOG.EC7", "SET LOG ON\n" + LoadAndCheck);
  const TRun R = Batch("LOG");
  EXPECT_EQ(R.Status, 0) << R.Output;
  ASSERT_TRUE(FileExists(Output("Orvix_Instruction_Counts.Log"))) << R.Output;
  const std::vector<std::string> Lines = ReadLines(Output("Orvix_Instruction_Counts.Log"));
  ASSERT_FALSE(Lines.empty());
  EXPECT_EQ(Lines[0], "%Total      Count Mnemon Desc");
  // The loaded program ran seven instructions, one HPR among them.
  bool Halt = false;
  for (const auto& L : Lines) Halt = Halt || L.find("         1 HPR") != std::string::npos;
  EXPECT_TRUE(Halt) << ReadWholeFile(Output("Orvix_Instruction_Counts.Log"));
  // Without SET LOG ON there is none.
  std::filesystem::remove(Output("Orvix_Instruction_Counts.Log"));
  Script("NOLOG.EC7", LoadAndCheck);
  EXPECT_EQ(Batch("NOLOG").Status, 0);
  EXPECT_FALSE(FileExists(Output("Orvix_Instruction_Counts.Log")));
}

TEST_F(BatchFilesTest, ThePrintFileNamedOnTheCommandLineIsAlwaysWritten) {
  Script("CLEAR.EC7", "PRINTER CLEAR\n");
  const std::string Page = Dir.File("page.txt");
  WriteText(Page, "an older page\r\n");
  const TRun R = Batch("--print '" + Page + "' CLEAR");
  EXPECT_EQ(R.Status, 0) << R.Output;
  ASSERT_TRUE(FileExists(Page));
  EXPECT_EQ(ReadWholeFile(Page), "");
  // Into a folder that does not exist: the run says so.
  const TRun Missing = Batch("--print '" + Dir.File("nowhere/page.txt") + "' CLEAR");
  EXPECT_EQ(Missing.Status, 1) << Missing.Output;
  EXPECT_NE(Missing.Output.find("[Batch Error] Cannot create file \"" + Dir.File("nowhere/page.txt") + "\""),
            std::string::npos)
      << Missing.Output;
}

// A self-loading tape whose program writes the print line's record on tapes
// A2 and A3, prints the line and halts.
Bytes TapeWriterTape() {
  using namespace chan;
  using namespace op;
  std::vector<TWord> C(0130, 0);
  C[0] = Ccw(CCIOCD, 0130 - 3, 3);
  C[1] = Inst(TCOA, 1);  // the processor waits for the rest of the record
  C[2] = Inst(TRA, 3);
  const TWord Program[] = {Inst(WRS, 01222), Inst(RCHA, 030), Inst(TCOA, 5),
                           Inst(WRS, 01223), Inst(RCHA, 030), Inst(TCOA, 010),
                           Inst(WRS, 01361), Inst(RCHA, 030), Inst(TCOA, 013), Inst(HPR)};
  std::copy(std::begin(Program), std::end(Program), C.begin() + 3);
  C[030] = Ccw(CCIOCD, 24, 0100);
  const std::vector<TWord> Line = RowBinaryImage("WRITTEN TWICE");
  std::copy(Line.begin(), Line.end(), C.begin() + 0100);
  return BinRecord(C);
}

// The names in a folder, sorted.
std::vector<std::string> FolderList(const std::string& Folder) {
  std::vector<std::string> Names;
  for (const auto& E : std::filesystem::directory_iterator(Folder)) Names.push_back(E.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

TEST_F(BatchFilesTest, ARunLeavesOnlyTheFilesItWasAskedFor) {
  // Runs in a fresh working folder of its own, with the settings file and
  // the output folder outside it.
  TTempDir Work;
  const auto BatchIn = [&](const std::string& Args) {
    const std::string Cmd = std::string(ORVIX_RUNTIME_DIR) + "/Bin/orvix-run --ini '" + Dir.File("Test.INI") +
                            "' --timeout 120 " + Args + " 2>&1";
    const script::TSysCmdResult R = script::RunHostCommand(Cmd, Work.Path());
    return TRun{R.Ran ? R.ExitStatus : -1, R.Output};
  };
  // A scratch tape on a channel of its own, nothing else.
  WriteText(Work.File("A.EC7"), "CONFIG SET CHANNELS = 8\nCONFIG ADD TAPE B2\nMOUNT TAPE B2 SCRATCH\n");
  TRun R = BatchIn("A.EC7");
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_EQ(R.Output.find("Sanitizer"), std::string::npos) << R.Output;
  EXPECT_EQ(FolderList(Work.Path()), std::vector<std::string>{"A.EC7"});
  EXPECT_FALSE(std::filesystem::exists(Dir.File("Output")));

  // A named tape and a scratch tape written, a page printed, the punch's
  // deck named: the named tape's own file and the two files named are
  // written, the scratch tape nowhere.
  const Bytes Named = BinRecord({1, 2, 3});
  WriteBytes(Work.File("NAMED.BIN"), Named);
  WriteBytes(Work.File("WRITER.BIN"), TapeWriterTape());
  WriteText(Work.File("W.EC7"),
            "CONFIG ADD TAPE A1\nCONFIG ADD TAPE A2\nCONFIG ADD TAPE A3\n"
            "MOUNT TAPE A1 FILE '" + Work.File("WRITER.BIN") + "'\n"
            "MOUNT TAPE A2 SCRATCH\n"
            "MOUNT TAPE A3 FILE '" + Work.File("NAMED.BIN") + "'\n"
            "PRESS LOADTAPE\n");
  R = BatchIn("--state --print PAGE.PRN --punch DECK.CBN W.EC7");
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_NE(R.Output.find("IC=00015\n"), std::string::npos) << R.Output;
  EXPECT_EQ(R.Output.find("Sanitizer"), std::string::npos) << R.Output;
  EXPECT_EQ(FolderList(Work.Path()),
            (std::vector<std::string>{"A.EC7", "DECK.CBN", "NAMED.BIN", "PAGE.PRN", "W.EC7", "WRITER.BIN"}));
  EXPECT_FALSE(std::filesystem::exists(Dir.File("Output")));
  EXPECT_NE(ReadBytes(Work.File("NAMED.BIN")), Named);  // the record written went back to its file
  EXPECT_EQ(ReadWholeFile(Work.File("DECK.CBN")), "");
  const std::vector<std::string> Page = ReadLines(Work.File("PAGE.PRN"));
  ASSERT_EQ(Page.size(), 1u);
  EXPECT_EQ(Page[0].substr(0, 13), "WRITTEN TWICE");
}

TEST_F(BatchFilesTest, ATapeWhoseFolderIsGoneIsReportedAndTheOthersAreWritten) {
  std::filesystem::create_directories(Dir.File("Gone"));
  std::filesystem::create_directories(Dir.File("Kept"));
  WriteBytes(Dir.File("Gone/A.BIN"), LoaderTape());
  WriteBytes(Dir.File("Kept/B.BIN"), LoaderTape());
  Script("GONE.EC7",
         "CONFIG ADD TAPE A1\n"
         "CONFIG ADD TAPE A2\n"
         "MOUNT TAPE A1 FILE '" + Dir.File("Gone/A.BIN") + "'\n"
         "MOUNT TAPE A2 FILE '" + Dir.File("Kept/B.BIN") + "'\n"
         "ZAP TAPE A1 [1] = 1\n"
         "ZAP TAPE A2 [1] = 5\n"
         "SYSCMD RUN 'rm -r \"" + Dir.File("Gone") + "\"'\n");
  const std::string Trace = Dir.File("run.trc");
  const TRun R = Batch("--trace '" + Trace + "' GONE");
  EXPECT_EQ(R.Status, 1) << R.Output;
  EXPECT_NE(R.Output.find("[Batch Error] I/O Error: Cannot create file \"" + Dir.File("Gone/A.BIN") + "\""),
            std::string::npos)
      << R.Output;
  Bytes Expected = LoaderTape();
  Expected[1] = 5;
  EXPECT_EQ(ReadBytes(Dir.File("Kept/B.BIN")), Expected);
  EXPECT_TRUE(FileExists(Trace));
}

}  // namespace
}  // namespace orvix::test
