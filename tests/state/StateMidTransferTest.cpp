// A machine saved while a channel is in the middle of its work — half way
// through a tape record read or written, between two rows of a card, with
// the processor held by an early LCH — and restored into a rebuilt machine
// goes on exactly as the machine it was saved from: the same core,
// registers, clock, channels and media at the end.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "channels/ChannelTestSupport.h"
#include "processor/XCPU.h"
#include "session/MachineSetup.h"
#include "state/MachineState.h"
#include "support/OpCodes.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;

using namespace op;
constexpr uint16_t A1 = 01201, A2 = 01202, RDR = 01321;
constexpr uint16_t A1Bin = 01221, A2Bin = 01222;

std::vector<TWord> Counting(int N, TWord From) {
  std::vector<TWord> W;
  for (int I = 0; I < N; ++I) W.push_back(From + TWord(I) * 0101);
  return W;
}

struct TMidCase {
  const char* Name;
  std::vector<TWord> Program;   // from location 0
  std::vector<TWord> Commands;  // from location 0100
  std::function<bool()> Midway;  // the place to save at
};

void PrintTo(const TMidCase& C, std::ostream* Out) { *Out << C.Name; }

class StateMidTransferTest : public MachineTest, public ::testing::WithParamInterface<TMidCase> {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    cpu::CPUType = 7090;
    cpu::CPUReset(Machine);
    SetupChnDev(2);
    DefineDevice(A1, DT729);
    DefineDevice(A2, DT729);
    Bytes Image = BinRecord(Counting(40, 0100000000));
    Append(Image, BinRecord(Counting(40, 0200000000)));
    WriteBytes(Temp.File("IN.BIN"), Image);
    Control(A1, FCOPEN, 0, Temp.File("IN.BIN"));
    Control(A2, FCOPEN);  // a scratch tape
    Bytes Deck = CbnFromWords(Counting(24, 0300000000));
    Append(Deck, CbnFromWords(Counting(24, 0400000000)));
    WriteBytes(Temp.File("DECK.CBN"), Deck);
    Control(RDR, FCOPEN, 0, Temp.File("DECK.CBN"));
    for (size_t I = 0; I < 40; ++I) core::Core[0400 + I] = 0500000000 + I;
  }

  static std::string Whole() { return state::CaptureMachine(Machine, true).Text(); }

  // Runs on to the program's halt.
  static void RunToTheEnd() {
    cpu::InstLimit = cpu::NoInstLimit;
    Resume();
    ASSERT_EQ(cpu::StopMesg, "Stopped - Press Start");
  }
};

TEST_P(StateMidTransferTest, ARestoredMachineGoesOnAsTheOneSaved) {
  const TMidCase& C = GetParam();
  for (size_t I = 0; I < C.Program.size(); ++I) core::Core[I] = C.Program[I];
  for (size_t I = 0; I < C.Commands.size(); ++I) core::Core[0100 + I] = C.Commands[I];

  // One instruction at a time until the channel stands where the case wants it.
  cpu::SetIC(0, TCNONE);
  bool Found = false;
  for (int Step = 0; Step < 200000 && !Found; ++Step) {
    cpu::InstLimit = cpu::InstCount + 1;
    Resume();
    ASSERT_EQ(cpu::StopMesg, "Stopped - Instruction count reached") << "after " << Step << " instructions";
    Found = C.Midway();
  }
  ASSERT_TRUE(Found) << C.Name << ": the channel never stood there";
  const state::TStateDocument Saved = state::CaptureMachine(Machine, true);

  RunToTheEnd();
  const std::string Unbroken = Whole();

  BuildMachine(Machine, Views);
  UseTestFolders(Temp);
  state::ApplyMachine(Machine, Saved);
  EXPECT_EQ(Whole(), Saved.Text()) << "the restored machine is the one saved";
  RunToTheEnd();
  EXPECT_EQ(Whole(), Unbroken);
}

bool ChannelA(const std::function<bool(const TChannel&)>& P) { return Chan(1).Active && P(Chan(1)); }

const TMidCase Cases[] = {
    {"InATapeRecordRead",
     {Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(RDS, A1Bin), Inst(RCHA, 0101),
      Inst(TCOA, 5), Inst(HPR)},
     {Ccw(CCIOCD, 40, 0200), Ccw(CCIOCD, 40, 0300)},
     [] { return ChannelA([](const TChannel& Ch) { return Ch.RecWord == 17; }); }},
    {"InATapeRecordWritten",
     {Inst(WRS, A2Bin), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(WRS, A2Bin), Inst(RCHA, 0100),
      Inst(TCOA, 5), Inst(HPR)},
     {Ccw(CCIOCD, 40, 0400)},
     [] { return ChannelA([](const TChannel& Ch) { return Ch.RecWord == 23; }); }},
    {"BetweenTwoCardRows",
     {Inst(RDS, RDR), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(RDS, RDR), Inst(RCHA, 0101),
      Inst(TCOA, 5), Inst(HPR)},
     {Ccw(CCIOCD, 24, 0200), Ccw(CCIOCD, 24, 0300)},
     [] { return ChannelA([](const TChannel& Ch) { return Ch.RecWord == 10; }); }},
    {"WhileAnLchIsAwaited",
     {Inst(RDS, A1Bin), Inst(RCHA, 0100), Inst(LCHA, 0101), Inst(TCOA, 3), Inst(HPR)},
     {Ccw(CCIOCT, 10, 0200), Ccw(CCIOCD, 10, 0300)},
     [] { return cpu::ChanWait; }},
};

INSTANTIATE_TEST_SUITE_P(Channels, StateMidTransferTest, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvix::test
