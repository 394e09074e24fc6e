// Two machines in one program, run at the same time on two threads: each
// ends exactly as it does when it runs alone. One counts and adds in fixed
// and floating point; the other writes records to a scratch tape through
// channel A, waiting on the channel between them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/FilePaths.h"
#include "channels/XChanDevs.h"
#include "machine/Machine.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"
#include "support/OpCodes.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using namespace op;

constexpr int TIX = 2;  // prefix code
constexpr TAddr Start = 0100;
constexpr int32_t TapeA1 = 01201;

// Fixed and floating point: 500 times 300 passes, each adding a step to a
// sum and taking a floating-point x to (x + 1.0) * 0.5.
void PlaceArithmetic(TMachine& M) {
  const TWord Words[] = {
      Inst(AXT, 500, 1),        // 0100 i := 500
      Inst(AXT, 300, 2),        // 0101 j := 300
      Inst(CLA, 0300),          // 0102 sum := sum + step
      Inst(ADD, 0301),          // 0103
      Inst(STO, 0300),          // 0104
      Inst(CLA, 0302),          // 0105 x + 1.0
      Inst(FAD, 0303),          // 0106
      Inst(STO, 0305),          // 0107
      Inst(LDQ, 0305),          // 0110 times 0.5
      Inst(FMP, 0304),          // 0111
      Inst(STO, 0302),          // 0112 is the new x
      PInst(TIX, 0102, 2, 1),   // 0113 j loop
      PInst(TIX, 0101, 1, 1),   // 0114 i loop
      Inst(HPR),                // 0115
  };
  TAddr A = Start;
  for (TWord W : Words) core::SetCore(M, A++, W);
  core::SetCore(M, 0300, 0);
  core::SetCore(M, 0301, 7);
  core::SetCore(M, 0302, 0);              // x = 0.0
  core::SetCore(M, 0303, 0201400000000);  // 1.0
  core::SetCore(M, 0304, 0200400000000);  // 0.5
}

// 400 records of 10 words to tape A1, then a rewind.
void PlaceTapeWriter(TMachine& M) {
  const TWord Words[] = {
      Inst(AXT, 400, 1),        // 0100 n := 400
      Inst(WRS, TapeA1),        // 0101 select A1 to write
      Inst(RCHA, 0200),         // 0102 the channel program at 0200
      Inst(TCOA, 0103),         // 0103 wait while channel A is in operation
      Inst(CLA, 0300),          // 0104 the first word of the record counts the records
      Inst(ADD, 0311),          // 0105
      Inst(STO, 0300),          // 0106
      PInst(TIX, 0101, 1, 1),   // 0107 n loop
      Inst(REW, TapeA1),        // 0110
      Inst(HPR),                // 0111
  };
  TAddr A = Start;
  for (TWord W : Words) core::SetCore(M, A++, W);
  core::SetCore(M, 0200, (TWord(10) << 18) | 0300);  // IOCD 0300,,10
  for (TAddr I = 0; I < 10; ++I) core::SetCore(M, 0300 + I, 0101010101010 + I);
  core::SetCore(M, 0311, 1);
}

// A machine as power on leaves it, with a scratch tape on A1 and the
// program Place puts into core; M's trace log records TraceFlags.
std::unique_ptr<TMachine> Build(void (*Place)(TMachine&), trace::TTraceIDSet TraceFlags) {
  auto M = std::make_unique<TMachine>();
  cpu::CPUSetOptions(*M);
  core::CoreInit(*M, 32768);
  chan::SetupChnDev(*M, 2);
  chan::TDevice* Tape = M->Registry.DefineDevice(TapeA1, chan::DT729);
  const chan::TIOControl Open{static_cast<uint16_t>(TapeA1), chan::FCOPEN, 0, nullptr};
  Tape->DeviceControl(Open);
  M->Log.TraceRecdFlags = TraceFlags;
  Place(*M);
  M->Proc.SetIC(Start, TCNONE);
  return M;
}

// What a run leaves: registers, counts, the stop, core, the log and the tape.
// Every instruction counted is counted in its machine's use counts too.
struct TOutcome {
  std::vector<TWord> Core;
  TWord AC = 0, MQ = 0;
  std::vector<TAddr> XR;
  int64_t Instructions = 0, Cycles = 0, Uses = 0;
  std::string Stop, Log, Tape;
  int32_t TapePosition = 0;

  bool operator==(const TOutcome&) const = default;
};

int64_t UsesTotal(const TMachine& M) {
  int64_t N = 0;
  for (int64_t C : M.Uses.Count) N += C;
  return N;
}

TOutcome Outcome(TMachine& M) {
  TOutcome O;
  O.Core.assign(M.Storage.Core, M.Storage.Core + MaxCore);
  O.AC = M.Proc.RegAC;
  O.MQ = M.Proc.RegMQ;
  O.XR.assign(std::begin(M.Proc.XegXR), std::end(M.Proc.XegXR));
  O.Instructions = M.Proc.InstCount;
  O.Cycles = M.Proc.Cycles;
  O.Uses = UsesTotal(M);
  O.Stop = M.Proc.StopMesg;
  for (const auto& E : M.Log.TraceList) O.Log += E.Text.substr(7) + "\n";  // without its number
  const chan::TDevice* Tape = M.Registry.GetDeviceRef(TapeA1, false);
  for (int32_t I = 0; I < Tape->IOStream.Size(); ++I) O.Tape += static_cast<char>(Tape->IOStream.Peek(I));
  O.TapePosition = Tape->DataPosn();
  return O;
}

class TwoMachinesTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // The plain host and hooks: they keep nothing, so both threads may call them.
    SetHost(nullptr);
    SetHooks(nullptr);
  }
  static void Run(TMachine& M) { cpu::Process(M); }
};

TEST_F(TwoMachinesTest, TwoMachinesRunTogetherAsEachRunsAlone) {
  const trace::TTraceIDSet General = trace::Bit(trace::TIGEN);
  // Each alone, one after the other.
  auto Arith = Build(PlaceArithmetic, General);
  Run(*Arith);
  const TOutcome ArithAlone = Outcome(*Arith);
  auto Writer = Build(PlaceTapeWriter, 0);
  Run(*Writer);
  const TOutcome WriterAlone = Outcome(*Writer);

  // What the programs did, so that the comparison below compares runs that did something.
  ASSERT_EQ(ArithAlone.Stop, "Stopped - Press Start");
  EXPECT_EQ(ArithAlone.Core[0300], 500 * 300 * 7);
  EXPECT_EQ(ArithAlone.Core[0302], 0200777777777) << "x settles just under 1.0: the sums truncate";
  EXPECT_EQ(ArithAlone.Log, "Stopped - Press Start\n");
  EXPECT_EQ(ArithAlone.Uses, ArithAlone.Instructions);
  ASSERT_EQ(WriterAlone.Stop, "Stopped - Press Start");
  EXPECT_EQ(WriterAlone.Core[0300], 0101010101010 + 400);
  EXPECT_EQ(WriterAlone.TapePosition, 0) << "rewound";
  EXPECT_GE(WriterAlone.Tape.size(), 400u * 10 * 6) << "400 records of ten six-character words";
  EXPECT_EQ(WriterAlone.Log, "");
  EXPECT_EQ(WriterAlone.Uses, WriterAlone.Instructions);

  // Both at once, on two threads, twice.
  for (int Round = 0; Round < 2; ++Round) {
    auto A = Build(PlaceArithmetic, General);
    auto W = Build(PlaceTapeWriter, 0);
    std::thread First([&A] { Run(*A); });
    std::thread Second([&W] { Run(*W); });
    First.join();
    Second.join();
    EXPECT_TRUE(Outcome(*A) == ArithAlone) << "round " << Round;
    EXPECT_TRUE(Outcome(*W) == WriterAlone) << "round " << Round;
    A->Registry.Clear();
    W->Registry.Clear();
  }
  Arith->Registry.Clear();
  Writer->Registry.Clear();
  // The program's own machine saw none of it.
  EXPECT_EQ(Machine.Proc.InstCount, 0);
  EXPECT_EQ(UsesTotal(Machine), 0);
  EXPECT_TRUE(Machine.Log.TraceList.empty());
}

// Each machine finds its input along its own search folders and writes into
// its own output folder; the program's own machine keeps its folders.
TEST_F(TwoMachinesTest, EachMachineFindsAndWritesFilesInItsOwnFolders) {
  const TTempDir T;
  const std::vector<std::string> Names = {"ONE", "TWO"};
  std::vector<std::unique_ptr<TMachine>> Ms;
  for (const std::string& N : Names) {
    std::filesystem::create_directories(T.File(N + "IN"));
    std::ofstream(T.File(N + "IN/DECK.CBN")) << N;
    auto M = std::make_unique<TMachine>();
    M->Folders = {T.File(N + "OUT"), {T.File(N + "IN")}};
    M->PrintOut.Add("PRINTED BY " + N);
    Ms.push_back(std::move(M));
  }
  const paths::TFolders Before = Machine.Folders;
  for (size_t I = 0; I < Ms.size(); ++I) {
    std::string FN = "DECK.CBN";
    ASSERT_TRUE(paths::CheckSearchPath(Ms[I]->Folders, FN)) << Names[I];
    EXPECT_EQ(FN, T.File(Names[I] + "IN/DECK.CBN"));
    Ms[I]->PrintOut.SaveToFile(Ms[I]->Folders, "PAGE.TXT");
  }
  for (size_t I = 0; I < Ms.size(); ++I) {
    std::ifstream In(T.File(Names[I] + "OUT/PAGE.TXT"));
    std::string Line;
    ASSERT_TRUE(std::getline(In, Line)) << Names[I];
    EXPECT_EQ(Line, "PRINTED BY " + Names[I] + "\r");  // a print file's lines end CR LF
  }
  EXPECT_EQ(Machine.Folders.Output, Before.Output);
  EXPECT_EQ(Machine.Folders.Search, Before.Search);
  EXPECT_FALSE(std::filesystem::exists(Before.Output + "/PAGE.TXT"));
}

}  // namespace
}  // namespace orvix::test
