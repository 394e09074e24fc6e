#include <filesystem>
#include <fstream>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "support/MachineFixture.h"
#include "processor/XCPU.h"
#include "tracing/Errors.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using namespace orvix::trace;

class TraceLogTest : public MachineTest {
 protected:
  std::string DefaultFile() const { return paths::OutputPath + "/Orvix.TRC"; }
};

TEST_F(TraceLogTest, EntriesAreNumberedFromTheListCount) {
  Trace(TIGEN, "first");
  Trace(TIINS, "second");
  ASSERT_EQ(TraceList.size(), 2u);
  EXPECT_EQ(TraceList[0].Text, "000000 first");
  EXPECT_EQ(TraceList[1].Text, "000001 second");
  EXPECT_EQ(TraceList[1].ID, TIINS);
  EXPECT_TRUE(Modified);
  EXPECT_TRUE(EntriesAdded);
}

TEST_F(TraceLogTest, NumbersGrowToSevenDigits) {
  TraceList.resize(1000000);
  Trace(TIGEN, "x");
  EXPECT_EQ(TraceList.back().Text, "1000000 x");
}

TEST_F(TraceLogTest, SkipCountDropsTheCallsBeforeIt) {
  SkipCount = 5;
  for (int I = 1; I <= 5; ++I) Trace(TIGEN, "call " + std::to_string(I));
  ASSERT_EQ(TraceList.size(), 1u);
  EXPECT_EQ(TraceList[0].Text, "000000 call 5");
}

TEST_F(TraceLogTest, StopCountSavesTheLogOnceAndStopsTheRun) {
  StopCount = 3;
  for (int I = 0; I < 4; ++I) Trace(TIGEN, "e" + std::to_string(I));
  EXPECT_FALSE(cpu::StopPend);
  Trace(TIGEN, "one too many");
  EXPECT_TRUE(cpu::StopPend);
  EXPECT_EQ(cpu::StopMesg, "Stopped - Trace limit reached");
  std::vector<std::string> Lines = ReadLines(DefaultFile());
  ASSERT_EQ(Lines.size(), 4u);
  EXPECT_EQ(Lines.front(), "G000000 e0");
  EXPECT_EQ(Lines.back(), "G000003 e3");
  EXPECT_EQ(TraceList.size(), 4u) << "the entry is not added";
  // Past the limit nothing is taken and the file is not written again.
  std::filesystem::remove(DefaultFile());
  cpu::StopPend = false;
  for (int I = 0; I < 100; ++I) Trace(TIINS, "more");
  EXPECT_EQ(TraceList.size(), 4u);
  EXPECT_FALSE(FileExists(DefaultFile()));
  EXPECT_FALSE(cpu::StopPend);
  // A cleared log takes entries again.
  ClearOnReset = true;
  ClearTrace();
  Trace(TIGEN, "again");
  EXPECT_EQ(TraceList.size(), 1u);
}

// A failure saves the log without asking; that save must never cost the
// operator a trace file: an empty or already saved log writes nothing, and
// a file this log did not write is kept, the log going to a new name.
TEST_F(TraceLogTest, TheUnaskedSaveNeverReplacesAnotherTraceFile) {
  EXPECT_EQ(SaveTraceUnasked(), "") << "an empty log writes nothing";
  EXPECT_FALSE(FileExists(DefaultFile()));
  Trace(TIGEN, "first run");
  SaveTrace("");
  EXPECT_EQ(SaveTraceUnasked(), "") << "nothing added since the save";
  Trace(TIGEN, "grown");
  EXPECT_EQ(SaveTraceUnasked(), DefaultFile()) << "the same log, grown: the file is replaced";
  EXPECT_EQ(ReadLines(DefaultFile()).size(), 2u);
  ClearOnReset = true;
  ClearTrace();
  EXPECT_EQ(SaveTraceUnasked(), "") << "an emptied log does not empty the file";
  EXPECT_EQ(ReadLines(DefaultFile()).size(), 2u);
  Trace(TIGEN, "another log");
  const std::string First = paths::OutputPath + "/Orvix-1.TRC";
  EXPECT_EQ(SaveTraceUnasked(), First);
  EXPECT_EQ(ReadLines(DefaultFile()).size(), 2u) << "the file of the earlier log is kept";
  EXPECT_EQ(ReadLines(First), std::vector<std::string>{"G000000 another log"});
  Trace(TIGEN, "another log, grown");
  EXPECT_EQ(SaveTraceUnasked(), First) << "the same log goes on replacing its own file";
  EXPECT_EQ(ReadLines(First).size(), 2u);
  ResetTraceLog();
  Trace(TIGEN, "a third");
  EXPECT_EQ(SaveTraceUnasked(), paths::OutputPath + "/Orvix-2.TRC");
}

TEST_F(TraceLogTest, AFailureSavesTheLogWithoutReplacingASavedTrace) {
  MakeFolders(paths::OutputPath);
  WriteFileAtomic(DefaultFile(), "Gsaved by the operator\r\n");
  EXPECT_THROW(Error("No such input file:- HELLO.CBN"), EEmulatorError);
  EXPECT_EQ(ReadWholeFile(DefaultFile()), "Gsaved by the operator\r\n") << "an empty log keeps the file";
  Trace(TIGEN, "before the failure");
  EXPECT_THROW(Error("No such input file:- HELLO.CBN"), EEmulatorError);
  EXPECT_EQ(ReadWholeFile(DefaultFile()), "Gsaved by the operator\r\n");
  EXPECT_EQ(ReadLines(paths::OutputPath + "/Orvix-1.TRC"), std::vector<std::string>{"G000000 before the failure"});
}

TEST_F(TraceLogTest, SaveAndLoadRoundTripEveryCategory) {
  for (int I = 0; I < TraceIDCount; ++I) AddTraceEntry("text " + std::to_string(I), TTraceID(I));
  SaveTrace("");
  EXPECT_FALSE(Modified);
  std::string Raw = ReadWholeFile(DefaultFile());
  EXPECT_EQ(Raw.substr(0, 9), "\ttext 0\r\n");
  ClearOnReset = true;
  LoadTrace(DefaultFile());
  ASSERT_EQ(TraceList.size(), size_t(TraceIDCount));
  for (int I = 0; I < TraceIDCount; ++I) {
    EXPECT_EQ(TraceList[I].ID, TTraceID(I));
    EXPECT_EQ(TraceList[I].Text, "text " + std::to_string(I));
  }
  EXPECT_FALSE(Modified) << "loading does not mark the log";
}

TEST_F(TraceLogTest, LoadingWithoutClearOnResetAppendsAndNumberingContinues) {
  Trace(TIGEN, "old");
  SaveTrace("");
  LoadTrace(DefaultFile());
  ASSERT_EQ(TraceList.size(), 2u);
  EXPECT_EQ(TraceList[1].Text, "000000 old");
  Trace(TIGEN, "new");
  EXPECT_EQ(TraceList[2].Text, "000002 new");
}

TEST_F(TraceLogTest, GarbageFilesLoadWithoutHarm) {
  std::string Garbage = "Xabc\r\n\r\n\n";
  for (int I = 0; I < 5000; ++I) Garbage += char(I * 37 % 256);
  Garbage += "\n" + std::string(200000, 'M') + "\n";
  std::string FN = Temp.File("garbage.TRC");
  WriteFileAtomic(FN, Garbage);
  ClearOnReset = true;
  LoadTrace(FN);
  ASSERT_FALSE(TraceList.empty());
  EXPECT_EQ(TraceList[0].ID, TIXXX);
  EXPECT_EQ(TraceList[0].Text, "abc");
  EXPECT_EQ(TraceList.back().ID, TIMEM);
  EXPECT_EQ(TraceList.back().Text.size(), 199999u);
  for (const auto& E : TraceList) EXPECT_LT(E.ID, TraceIDCount);
}

TEST_F(TraceLogTest, AFailedSaveKeepsModifiedAndAFailedLoadKeepsTheLog) {
  Trace(TIGEN, "keep me");
  EXPECT_THROW(SaveTrace(Temp.File("no/such/folder/x.TRC")), EFileError);
  EXPECT_TRUE(Modified);
  ClearOnReset = true;
  EXPECT_THROW(LoadTrace(Temp.File("missing.TRC")), EFileError);
  EXPECT_EQ(TraceList.size(), 1u);
}

TEST_F(TraceLogTest, SaveGoesToTheOutputFolderCreatingIt) {
  paths::OutputPath = Temp.File("new/out");
  Trace(TIGEN, "x");
  SaveTrace("");
  EXPECT_TRUE(FileExists(Temp.File("new/out/Orvix.TRC")));
  SaveTrace("named.TRC");
  EXPECT_TRUE(FileExists(Temp.File("new/out/named.TRC")));
}

TEST_F(TraceLogTest, ClearEmptiesOnlyWithClearOnReset) {
  Trace(TIGEN, "a");
  ClearTrace();
  EXPECT_EQ(TraceList.size(), 1u);
  EXPECT_EQ(TraceCount, 0);
  EXPECT_FALSE(Modified);
  ClearOnReset = true;
  ClearTrace();
  EXPECT_TRUE(TraceList.empty());
}

TEST_F(TraceLogTest, SaveFirstCheckAsksOnlyWhenModified) {
  EXPECT_FALSE(SaveFirstCheck());
  EXPECT_TRUE(TestHost.Messages.empty());
  Trace(TIGEN, "a");
  TestHost.Answer = TMsgResult::Yes;
  EXPECT_TRUE(SaveFirstCheck());
  EXPECT_EQ(TestHost.Messages, std::vector<std::string>{"Save current trace data?"});
  EXPECT_TRUE(FileExists(DefaultFile()));
  Trace(TIGEN, "b");
  TestHost.Answer = TMsgResult::No;
  EXPECT_FALSE(SaveFirstCheck());
  EXPECT_FALSE(Modified);
}

}  // namespace
}  // namespace orvix::test
