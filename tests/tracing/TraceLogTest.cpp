/*
 * Checks the trace log from the first entry to its file and back: how entries are numbered,
 * skipped and stopped, how they are saved and loaded, and when the log is cleared. Tests add
 * entries with Trace or AddTraceEntry and look at the list through the short names bound to the
 * shared machine. Two settings steer much of what is seen: ClearOnReset decides whether a clear or
 * a load empties the list, and Modified whether there is anything to save. Several tests depend on
 * the order of their steps, as the log remembers which file it has written.
 */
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
  // Built anew at each call, so it follows a test that changes OutputPath.
  std::string DefaultFile() const { return paths::OutputPath + "/Orvix.TRC"; }
};

TEST_F(TraceLogTest, EntriesAreNumberedFromTheListCount) {
  Trace(Machine, TIGEN, "first");
  Trace(Machine, TIINS, "second");
  ASSERT_EQ(TraceList.size(), 2u);
  // The number is the length of the list before the entry goes in, padded to six digits.
  EXPECT_EQ(TraceList[0].Text, "000000 first");
  EXPECT_EQ(TraceList[1].Text, "000001 second");
  EXPECT_EQ(TraceList[1].ID, TIINS);
  EXPECT_TRUE(Log.Modified);
  EXPECT_TRUE(EntriesAdded);
}

TEST_F(TraceLogTest, NumbersGrowToSevenDigits) {
  // Blank entries bring the list to a million, so the next number needs a seventh digit without a
  // million calls to Trace.
  TraceList.resize(1000000);
  Trace(Machine, TIGEN, "x");
  EXPECT_EQ(TraceList.back().Text, "1000000 x");
}

TEST_F(TraceLogTest, SkipCountDropsTheCallsBeforeIt) {
  SkipCount = 5;
  // With SkipCount at 5 the first four calls are dropped and the fifth is taken. Its number is
  // still 000000, as it comes from the list and not from the calls made.
  for (int I = 1; I <= 5; ++I) Trace(Machine, TIGEN, "call " + std::to_string(I));
  ASSERT_EQ(TraceList.size(), 1u);
  EXPECT_EQ(TraceList[0].Text, "000000 call 5");
}

TEST_F(TraceLogTest, StopCountSavesTheLogOnceAndStopsTheRun) {
  StopCount = 3;
  // A StopCount of 3 lets four entries in, e0 to e3; it is the fifth call that saves the log and
  // asks for the stop.
  for (int I = 0; I < 4; ++I) Trace(Machine, TIGEN, "e" + std::to_string(I));
  EXPECT_FALSE(cpu::StopPend);
  Trace(Machine, TIGEN, "one too many");
  EXPECT_TRUE(cpu::StopPend);
  EXPECT_EQ(cpu::StopMesg, "Stopped - Trace limit reached");
  std::vector<std::string> Lines = ReadLines(DefaultFile());
  ASSERT_EQ(Lines.size(), 4u);
  // In the file the letter of the category stands directly before the text, here G for TIGEN.
  EXPECT_EQ(Lines.front(), "G000000 e0");
  EXPECT_EQ(Lines.back(), "G000003 e3");
  EXPECT_EQ(TraceList.size(), 4u) << "the entry is not added";
  // Past the limit nothing is taken and the file is not written again.
  std::filesystem::remove(DefaultFile());
  // Cleared by hand so that the check after the loop shows that later calls do not ask for another
  // stop.
  cpu::StopPend = false;
  for (int I = 0; I < 100; ++I) Trace(Machine, TIINS, "more");
  EXPECT_EQ(TraceList.size(), 4u);
  EXPECT_FALSE(FileExists(DefaultFile()));
  EXPECT_FALSE(cpu::StopPend);
  // A cleared log takes entries again.
  ClearOnReset = true;
  ClearTrace(Machine.Log);
  Trace(Machine, TIGEN, "again");
  EXPECT_EQ(TraceList.size(), 1u);
}

// A failure saves the log without asking; that save must never cost the
// operator a trace file: an empty or already saved log writes nothing, and
// a file this log did not write is kept, the log going to a new name.
TEST_F(TraceLogTest, TheUnaskedSaveNeverReplacesAnotherTraceFile) {
  EXPECT_EQ(SaveTraceUnasked(Machine.Log), "") << "an empty log writes nothing";
  EXPECT_FALSE(FileExists(DefaultFile()));
  Trace(Machine, TIGEN, "first run");
  SaveTrace(Machine.Log, "");
  EXPECT_EQ(SaveTraceUnasked(Machine.Log), "") << "nothing added since the save";
  Trace(Machine, TIGEN, "grown");
  // The log has written this file itself, so it may replace it with its longer self.
  EXPECT_EQ(SaveTraceUnasked(Machine.Log), DefaultFile()) << "the same log, grown: the file is replaced";
  EXPECT_EQ(ReadLines(DefaultFile()).size(), 2u);
  ClearOnReset = true;
  ClearTrace(Machine.Log);
  EXPECT_EQ(SaveTraceUnasked(Machine.Log), "") << "an emptied log does not empty the file";
  EXPECT_EQ(ReadLines(DefaultFile()).size(), 2u);
  Trace(Machine, TIGEN, "another log");
  const std::string First = paths::OutputPath + "/Orvix-1.TRC";
  // Clearing cut the tie to Orvix.TRC, so that file now counts as another log's and the save takes
  // the next free name.
  EXPECT_EQ(SaveTraceUnasked(Machine.Log), First);
  EXPECT_EQ(ReadLines(DefaultFile()).size(), 2u) << "the file of the earlier log is kept";
  EXPECT_EQ(ReadLines(First), std::vector<std::string>{"G000000 another log"});
  Trace(Machine, TIGEN, "another log, grown");
  EXPECT_EQ(SaveTraceUnasked(Machine.Log), First) << "the same log goes on replacing its own file";
  EXPECT_EQ(ReadLines(First).size(), 2u);
  // After the reset neither existing file belongs to the log, and Orvix.TRC and Orvix-1.TRC are
  // both taken, which leads to Orvix-2.TRC.
  ResetTraceLog();
  Trace(Machine, TIGEN, "a third");
  EXPECT_EQ(SaveTraceUnasked(Machine.Log), paths::OutputPath + "/Orvix-2.TRC");
}

TEST_F(TraceLogTest, AFailureSavesTheLogWithoutReplacingASavedTrace) {
  MakeFolders(paths::OutputPath);
  WriteFileAtomic(DefaultFile(), "Gsaved by the operator\r\n");
  EXPECT_THROW(Error(Machine, "No such input file:- HELLO.CBN"), EEmulatorError);
  EXPECT_EQ(ReadWholeFile(DefaultFile()), "Gsaved by the operator\r\n") << "an empty log keeps the file";
  Trace(Machine, TIGEN, "before the failure");
  EXPECT_THROW(Error(Machine, "No such input file:- HELLO.CBN"), EEmulatorError);
  EXPECT_EQ(ReadWholeFile(DefaultFile()), "Gsaved by the operator\r\n");
  // The single line numbered 000000 also shows that neither call to Error put an entry of its own
  // into the log before the save.
  EXPECT_EQ(ReadLines(paths::OutputPath + "/Orvix-1.TRC"), std::vector<std::string>{"G000000 before the failure"});
}

TEST_F(TraceLogTest, SaveAndLoadRoundTripEveryCategory) {
  // AddTraceEntry stores the text as given, without a number, so the loop can compare it exactly
  // after loading.
  for (int I = 0; I < TraceIDCount; ++I) AddTraceEntry(Machine.Log, "text " + std::to_string(I), TTraceID(I));
  SaveTrace(Machine.Log, "");
  EXPECT_FALSE(Log.Modified);
  std::string Raw = ReadWholeFile(DefaultFile());
  // Category 0 is written as a tab; with the six characters of the text and the CR LF that makes
  // the nine compared.
  EXPECT_EQ(Raw.substr(0, 9), "\ttext 0\r\n");
  ClearOnReset = true;
  // ClearOnReset must be set by now, or the loaded entries would be added behind those still in
  // the list.
  LoadTrace(Machine.Log, DefaultFile());
  ASSERT_EQ(TraceList.size(), size_t(TraceIDCount));
  for (int I = 0; I < TraceIDCount; ++I) {
    EXPECT_EQ(TraceList[I].ID, TTraceID(I));
    EXPECT_EQ(TraceList[I].Text, "text " + std::to_string(I));
  }
  EXPECT_FALSE(Log.Modified) << "loading does not mark the log";
}

TEST_F(TraceLogTest, LoadingWithoutClearOnResetAppendsAndNumberingContinues) {
  Trace(Machine, TIGEN, "old");
  SaveTrace(Machine.Log, "");
  LoadTrace(Machine.Log, DefaultFile());
  ASSERT_EQ(TraceList.size(), 2u);
  // A loaded entry keeps the number in its text, so 000000 appears twice; the next new entry is
  // numbered 000002 from the two in the list.
  EXPECT_EQ(TraceList[1].Text, "000000 old");
  Trace(Machine, TIGEN, "new");
  EXPECT_EQ(TraceList[2].Text, "000002 new");
}

TEST_F(TraceLogTest, GarbageFilesLoadWithoutHarm) {
  std::string Garbage = "Xabc\r\n\r\n\n";
  // 37 is odd, so I * 37 % 256 runs through all 256 byte values before it repeats, line ends and
  // zero bytes among them.
  for (int I = 0; I < 5000; ++I) Garbage += char(I * 37 % 256);
  Garbage += "\n" + std::string(200000, 'M') + "\n";
  std::string FN = Temp.File("garbage.TRC");
  WriteFileAtomic(FN, Garbage);
  ClearOnReset = true;
  LoadTrace(Machine.Log, FN);
  ASSERT_FALSE(TraceList.empty());
  EXPECT_EQ(TraceList[0].ID, TIXXX);
  EXPECT_EQ(TraceList[0].Text, "abc");
  EXPECT_EQ(TraceList.back().ID, TIMEM);
  // The first M is taken as the category letter, which leaves 199999 of the 200000 characters as
  // text.
  EXPECT_EQ(TraceList.back().Text.size(), 199999u);
  // An ID has to stay below TraceIDCount because arrays such as TraceDispFlags have just that many
  // elements.
  for (const auto& E : TraceList) EXPECT_LT(E.ID, TraceIDCount);
}

TEST_F(TraceLogTest, AFailedSaveKeepsModifiedAndAFailedLoadKeepsTheLog) {
  Trace(Machine, TIGEN, "keep me");
  EXPECT_THROW(SaveTrace(Machine.Log, Temp.File("no/such/folder/x.TRC")), EFileError);
  EXPECT_TRUE(Log.Modified);
  ClearOnReset = true;
  // Even with ClearOnReset on, the list survives: a file that cannot be read must not cost the
  // entries already held.
  EXPECT_THROW(LoadTrace(Machine.Log, Temp.File("missing.TRC")), EFileError);
  EXPECT_EQ(TraceList.size(), 1u);
}

TEST_F(TraceLogTest, SaveGoesToTheOutputFolderCreatingIt) {
  paths::OutputPath = Temp.File("new/out");
  Trace(Machine, TIGEN, "x");
  SaveTrace(Machine.Log, "");
  EXPECT_TRUE(FileExists(Temp.File("new/out/Orvix.TRC")));
  SaveTrace(Machine.Log, "named.TRC");
  EXPECT_TRUE(FileExists(Temp.File("new/out/named.TRC")));
}

TEST_F(TraceLogTest, ClearEmptiesOnlyWithClearOnReset) {
  Trace(Machine, TIGEN, "a");
  // Without ClearOnReset the entries stay, yet the count goes to zero and the log no longer counts
  // as modified.
  ClearTrace(Machine.Log);
  EXPECT_EQ(TraceList.size(), 1u);
  EXPECT_EQ(TraceCount, 0);
  EXPECT_FALSE(Log.Modified);
  ClearOnReset = true;
  ClearTrace(Machine.Log);
  EXPECT_TRUE(TraceList.empty());
}

TEST_F(TraceLogTest, SaveFirstCheckAsksOnlyWhenModified) {
  EXPECT_FALSE(SaveFirstCheck());
  EXPECT_TRUE(TestHost.Messages.empty());
  Trace(Machine, TIGEN, "a");
  TestHost.Answer = TMsgResult::Yes;
  EXPECT_TRUE(SaveFirstCheck());
  // Exactly one message shows that the first check, on an unmodified log, asked nothing.
  EXPECT_EQ(TestHost.Messages, std::vector<std::string>{"Save current trace data?"});
  EXPECT_TRUE(FileExists(DefaultFile()));
  Trace(Machine, TIGEN, "b");
  TestHost.Answer = TMsgResult::No;
  EXPECT_FALSE(SaveFirstCheck());
  // Answering No drops the mark as well, so the same entries are not asked about again.
  EXPECT_FALSE(Log.Modified);
}

}  // namespace
}  // namespace orvix::test
