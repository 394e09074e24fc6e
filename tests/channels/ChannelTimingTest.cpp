// The channels on the machine clock: a program sees its units take their
// time. Each case names the IBM write-up whose figure it uses and checks what
// a program can see, at both ends of the range the machine tolerated.
#include "ChannelTestSupport.h"
#include "processor/InstrTiming.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

using namespace op;
constexpr uint16_t A1 = 01201, A1Bin = 01221;

TWord TIX(TAddr Y, int Tag, int D) { return PInst(2, Y, Tag, D); }

class ChannelTimingTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    cpu::CPUType = 7090;
    cpu::CPUReset(Machine);
    DefineDevice(A1, DT729);
    Bytes Image;
    for (int R = 0; R < 4; ++R) Append(Image, BinRecord({TWord(R + 1), 2, 3}));
    WriteBytes(Temp.File("A1.BIN"), Image);
    Control(A1, FCOPEN, 0, Temp.File("A1.BIN"));
  }
  void Run(std::initializer_list<TWord> Program) {
    Place(0, Program);
    RunFrom(0);
    EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
  }
  // Cycles of a delay loop AXT N,1 / TIX *,1,1 on the 7090.
  static double DelayMs(int N) { return (1 + 2.0 * N) * cpu::CycleMicroseconds(7090) / 1000; }
};

// 9T01A: WTBA 1 followed at once by TCOA transfers: the channel is in
// operation from the select, before any RCH. After a rewind it is not.
TEST_F(ChannelTimingTest, TheChannelIsInOperationFromTheSelect) {
  Run({Inst(WRS, A1Bin), Inst(TCOA, 3), Inst(HPR), Inst(AXT, 1, 1), Inst(HPR)});
  EXPECT_EQ(cpu::XegXR[1], 1) << "TCOA right after the select transfers";
  cpu::CPUReset(Machine);
  Run({Inst(REW, A1), Inst(TCOA, 3), Inst(HPR), Inst(AXT, 1, 1), Inst(HPR)});
  EXPECT_EQ(cpu::XegXR[1], 0) << "TCOA after a rewind does not";
}

// How late the RCH may come after the select (9T05A's nominal figures, and
// the longer ones 9T01A passes with): read 1 and 3 ms away from the load
// point, 15 and 20 ms at it; write 4 and 6 ms away from it. An RCH within
// both is in time; one well past the longer sets the I/O check.
struct TRchCase {
  const char* Name;
  bool AtLoadPoint;
  int Select;
  int Delay;  // turns of the delay loop between the select and the RCH
  bool Check;
};

class RchWindowTest : public ChannelTimingTest, public ::testing::WithParamInterface<TRchCase> {};

TEST_P(RchWindowTest, AnRchLaterThanTheTapeAllowsIsAnIOCheck) {
  const TRchCase& C = GetParam();
  Place(0100, {Ccw(CCIOCD, 3, 0200), Ccw(CCIOCD, 3, 0210)});
  // The first record moves the tape off the load point; the RCH of the
  // second select comes after the delay.
  const TWord First = C.AtLoadPoint ? Inst(NOP) : Inst(RDS, A1Bin);
  const TWord FirstRch = C.AtLoadPoint ? Inst(NOP) : Inst(RCHA, 0100);
  Run({First, FirstRch, Inst(TCOA, 2), Inst(C.Select, A1Bin), Inst(AXT, C.Delay, 1), TIX(5, 1, 1),
       Inst(RCHA, 0101), Inst(TCOA, 7), Inst(HPR)});
  EXPECT_EQ(cpu::IOCInd, C.Check) << "RCH " << DelayMs(C.Delay) << " ms after the select";
}

INSTANTIATE_TEST_SUITE_P(
    Tape, RchWindowTest,
    ::testing::Values(TRchCase{"ReadNominal", false, RDS, 200, false},
                      TRchCase{"ReadAsIn9T01A", false, RDS, 620, false},
                      TRchCase{"ReadLate", false, RDS, 1100, true},
                      TRchCase{"ReadAtLoadPointNominal", true, RDS, 3300, false},
                      TRchCase{"ReadAtLoadPointAsIn9T01A", true, RDS, 4400, false},
                      TRchCase{"ReadAtLoadPointLate", true, RDS, 5500, true},
                      TRchCase{"WriteNominal", false, WRS, 880, false},
                      TRchCase{"WriteAsIn9T01A", false, WRS, 1300, false},
                      TRchCase{"WriteLate", false, WRS, 1800, true}),
    [](const auto& I) { return std::string(I.param.Name); });

// 9IOTA: an LCH given while the IOCT runs holds the processor until the
// command ends and is taken (no I/O check); one given after the channel
// disconnected is an I/O check and loads nothing.
TEST_F(ChannelTimingTest, AnLchAfterTheDisconnectIsAnIOCheck) {
  Place(0100, {Ccw(CCIOCT, 1, 0200), Ccw(CCIOCD, 2, 0201)});
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(LCHA, 0101), Inst(TCOA, 3), Inst(HPR)});
  EXPECT_FALSE(cpu::IOCInd);
  EXPECT_EQ(std::vector<TWord>(core::Core + 0200, core::Core + 0203), (std::vector<TWord>{1, 2, 3}));
  core::Core[0200] = core::Core[0201] = core::Core[0202] = 0;
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(LCHA, 0101), Inst(TCOA, 4), Inst(HPR)});
  EXPECT_TRUE(cpu::IOCInd);
  EXPECT_EQ(core::Core[0200], 2) << "the IOCT read its word";
  EXPECT_EQ(core::Core[0201], 0) << "the late LCH loaded nothing";
}

// A TCOA * loop turns while the tape starts (10-15 ms, 9T05A measured 11.5
// on a 709) and moves the record's three words (400 microseconds each at 200
// characters an inch): on the 7090, one 2.18-microsecond cycle a turn.
TEST_F(ChannelTimingTest, AWaitLoopTurnsWhileTheTapeStartsAndMoves) {
  Place(0100, {Ccw(CCIOCD, 3, 0200)});
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(HPR)});  // off the load point
  const int64_t Before = cpu::InstCount;
  Run({Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(HPR)});
  const int64_t Turns = cpu::InstCount - Before - 3;
  const double Cycle = cpu::CycleMicroseconds(7090) / 1000;
  EXPECT_GE(Turns, (10 + 3 * 0.4) / Cycle);
  EXPECT_LE(Turns, (15 + 3 * 0.4) / Cycle);
  EXPECT_EQ(core::Core[0200], 2) << "the second record";
}

// Wait loops are made at once; made turn by turn (as they are while a trace
// records) they end alike: the same counts, clock and core, and a stop at an
// instruction count inside a wait comes at that count and that cycle.
TEST_F(ChannelTimingTest, WaitLoopsMadeAtOnceEndAsTurnByTurn) {
  Place(0100, {Ccw(CCIOCD, 3, 0200), Ccw(CCIOCD, 3, 0210)});
  Place(0, {Inst(REW, A1), Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 3), Inst(RDS, A1Bin),
            Inst(RCHA, 0101), Inst(TCOA, 6), Inst(HPR)});
  struct TEnd {
    int64_t Count, Cycles;
    std::string Stop;
    std::vector<TWord> Core;
  };
  auto RunWith = [](bool TurnByTurn, int64_t Limit) {
    cpu::CPUReset(Machine);
    chan::ResetChannels();
    for (TAddr A = 0200; A < 0213; ++A) core::Core[A] = 0;
    trace::TraceRecdFlags = TurnByTurn ? trace::Bit(trace::TIGEN) : 0;
    cpu::InstLimit = Limit;
    RunFrom(0);
    cpu::InstLimit = cpu::NoInstLimit;
    trace::TraceRecdFlags = 0;
    return TEnd{cpu::InstCount, cpu::Cycles, cpu::StopMesg,
                std::vector<TWord>(core::Core + 0200, core::Core + 0213)};
  };
  const TEnd Whole = RunWith(true, cpu::NoInstLimit);
  ASSERT_EQ(Whole.Stop, "Stopped - Press Start");
  ASSERT_GT(Whole.Count, 5000) << "the loops turned while the tape moved";
  for (const int64_t Limit : {cpu::NoInstLimit, int64_t(5), int64_t(1000), Whole.Count / 2, Whole.Count - 2}) {
    SCOPED_TRACE(Limit);
    const TEnd Stepped = RunWith(true, Limit), Skipped = RunWith(false, Limit);
    EXPECT_EQ(Skipped.Count, Stepped.Count);
    EXPECT_EQ(Skipped.Cycles, Stepped.Cycles);
    EXPECT_EQ(Skipped.Stop, Stepped.Stop);
    EXPECT_EQ(Skipped.Core, Stepped.Core);
    if (Limit != cpu::NoInstLimit) {
      EXPECT_EQ(Skipped.Count, Limit);
    }
  }
}

}  // namespace
}  // namespace orvix::test
