// The predecoded instructions follow core: an instruction that has run (and
// so is held decoded) and is then replaced by any path that writes core runs
// as the new word the next time it is fetched; and self-modifying programs
// run alike on the run loop's fast path and with tracing on.
#include "channels/ChannelTestSupport.h"
#include "InstrCaseTable.h"
#include "operator/ConsoleActions.h"
#include "session/MachineSetup.h"
#include "processor/FCoreView.h"
#include "processor/InstrCache.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "support/OpCodes.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace op;
using chan::DT729;
using chan::FCOPEN;

using namespace op;

constexpr TAddr A1Binary = 01221;

class InstrCacheTest : public MachineTest {
 protected:
  // The words at 0177 to 0201 run once, so that the word at 0200 is held
  // decoded; after Replace the machine runs from 0177 again.
  void RunReplaced(const std::function<void()>& Replace) {
    Place(0177, {Inst(NOP), Inst(AXT, 1, 2), Inst(HPR)});
    RunFrom(0177);
    ASSERT_EQ(cpu::XegXR[2], 1);
    ASSERT_EQ(icache::Decoded[0200].Word, Inst(AXT, 1, 2)) << "the word is held decoded";
    Replace();
    RunFrom(0177);
  }
  // A tape on A1 holding one binary record.
  void MountRecord(const std::vector<TWord>& Words) {
    chan::DefineDevice(01201, DT729);
    WriteBytes(Temp.File("CODE.BIN"), BinRecord(Words));
    Control(01201, FCOPEN, 0, Temp.File("CODE.BIN"));
  }
};

TEST_F(InstrCacheTest, EveryWayOfWritingCoreIsSeenByTheNextFetch) {
  const TWord New = Inst(AXT, 5, 2);
  struct Row {
    const char* Path;
    std::function<void()> Replace;
  } Rows[] = {
      {"core written directly", [&] { core::Core[0200] = New; }},
      {"a deposit (the console's and the scripts' store)", [&] { core::SetCore(Machine, 0200, New); }},
      {"an instruction's store",
       [&] {
         Place(0300, {Inst(CLA, 0310), Inst(STO, 0200), Inst(HPR)});
         Place(0310, {New});
         RunFrom(0300);
       }},
      {"core cleared and loaded again",
       [&] {
         core::CoreClear(Machine);
         Place(0177, {Inst(NOP), New, Inst(HPR)});
       }},
      {"core set up again",
       [&] {
         core::CoreInit(Machine, 32768);
         Place(0177, {Inst(NOP), New, Inst(HPR)});
       }},
      {"a channel's transfer",
       [&] {
         MountRecord({New});
         Place(0300, {Inst(RDS, A1Binary), Inst(RCHA, 0310), Inst(TCOA, 0302), Inst(HPR)});
         Place(0310, {Ccw(chan::CCIOCD, 1, 0200)});
         RunFrom(0300);
       }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Path);
    BuildMachine(Machine, Views);
    RunReplaced(R.Replace);
    EXPECT_EQ(cpu::XegXR[2], 5);
    EXPECT_EQ(cpu::InstCtr, 0202);
    EXPECT_FALSE(cpu::CPUCheck);
  }
}

TEST_F(InstrCacheTest, ALoadFromTapeReplacesAProgramThatRan) {
  Place(0, {Inst(NOP), Inst(AXT, 1, 2), Inst(HPR)});
  RunFrom(0);
  ASSERT_EQ(cpu::XegXR[2], 1);
  ASSERT_EQ(icache::Decoded[1].Word, Inst(AXT, 1, 2));
  // The load reads the record into 0 to 2 and takes its next command from
  // location 0, the record's first word: a disconnect.
  MountRecord({Ccw(chan::CCIOCD, 0, 0), Inst(AXT, 5, 2), Inst(HPR)});
  console::BILoadClick(Machine, console::LoadTapeTag);
  EXPECT_EQ(cpu::XegXR[2], 5);
  EXPECT_EQ(cpu::InstCtr, 3);
}

TEST_F(InstrCacheTest, ARebuiltInstructionTableIsFollowed) {
  Place(0177, {Inst(NOP), Inst(AXT, 1, 2), PInst(TIX, 0200, 2, 1), Inst(HPR)});
  RunFrom(0177);
  ASSERT_NE(icache::Decoded[0200].Inst, nullptr);
  itab::InstInit();  // every entry is made anew; the old ones are gone
  icache::Flush(Machine);  // and so is what the machine decoded from them
  Machine.Uses = itab::TUseCounts{};
  RunFrom(0177);
  EXPECT_EQ(cpu::InstCtr, 0203);
  EXPECT_EQ(itab::UseCount(Machine, itab::LoadICR(00774)), 1) << "counted in the new table";
  EXPECT_EQ(itab::UseCount(Machine, itab::LoadICR(2)), 1);
}

// Each pass of the loop loads a new instruction from a table and stores it
// into its own next word, which then runs: ADD 0310 (1), ADD 0311 (2) and
// ADD 0312 (4) in turn.
TEST_F(InstrCacheTest, ALoopStoringItsNextInstructionRunsEachNewOne) {
  for (bool Traced : {false, true}) {
    SCOPED_TRACE(Traced ? "traced" : "untraced");
    BuildMachine(Machine, Views);
    trace::TraceRecdFlags = Traced ? trace::Bit(trace::TIINS) : 0;
    Place(0100, {Inst(AXT, 3, 1), Inst(LDQ, 0300, 1), Inst(STQ, 0103), Inst(NOP),
                 PInst(TIX, 0101, 1, 1), Inst(HPR)});
    Place(0275, {Inst(ADD, 0310), Inst(ADD, 0311), Inst(ADD, 0312)});
    Place(0310, {1, 2, 4});
    RunFrom(0100);
    EXPECT_EQ(cpu::RegAC, 7);
    EXPECT_EQ(core::Core[0103], Inst(ADD, 0312));
    EXPECT_EQ(cpu::InstCount, 14);
    EXPECT_EQ(itab::UseCount(Machine, itab::LoadICR(00400)), 3);
    EXPECT_EQ(itab::UseCount(Machine, itab::LoadICR(00761)), 0) << "the NOP never ran";
  }
}

// The program reads a record from tape over its own code ahead, waits for
// the channel and goes on into the words read; the words it replaces have
// run before.
TEST_F(InstrCacheTest, AChannelReadIntoTheRunningCodeRunsTheWordsRead) {
  for (bool Traced : {false, true}) {
    SCOPED_TRACE(Traced ? "traced" : "untraced");
    BuildMachine(Machine, Views);
    trace::TraceRecdFlags = Traced ? trace::Bit(trace::TIINS) : 0;
    MountRecord({Inst(AXT, 5, 2), PInst(TXI, 0106, 2, 1)});
    Place(0100, {Inst(RDS, A1Binary), Inst(RCHA, 0120), Inst(TCOA, 0102), Inst(TRA, 0104),
                 Inst(AXT, 1, 2), Inst(HPR), Inst(HPR)});
    Place(0120, {Ccw(chan::CCIOCD, 2, 0104)});
    RunFrom(0103);
    ASSERT_EQ(cpu::XegXR[2], 1);
    RunFrom(0100);
    EXPECT_EQ(cpu::XegXR[2], 6);
    EXPECT_EQ(cpu::InstCtr, 0107);
    EXPECT_EQ(core::Core[0105], PInst(TXI, 0106, 2, 1));
    EXPECT_FALSE(cpu::CPUCheck);
    EXPECT_FALSE(chan::ChnCheck);
  }
}

}  // namespace
}  // namespace orvix::test
