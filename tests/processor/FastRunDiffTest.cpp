// The run loop's fast path against the processor step: random straight-line
// programs of every instruction family, and small loops that store new
// instructions into their own code, each run once as the run loop runs it
// untraced (where the fast path takes the passes it can) and once with a
// trace category recorded that no instruction writes to (so that every pass
// is the processor step's). Everything the machine shows afterwards must be
// the same: registers, indicators, modes, fetch registers, the stop, every
// word of core, the instruction and use counts, the pass counters, the
// channels, the trace log, and the instruction counts at which the console
// was refreshed and the interface's events were processed.
#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "channels/PrintOut.h"
#include "channels/XChanDevs.h"
#include "machine/Machine.h"
#include "operator/ConsoleActions.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/InstrCache.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "processor/XInstrFloatPnt.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using itab::TInstruction;

constexpr TAddr ProgramAt = 0100;
constexpr TAddr DataAt = 01000, DataEnd = 02000;  // operands, indirect words, channel programs
constexpr TAddr XecAt = 02000, XecEnd = 02020;    // words that XEC executes

// The units an I/O instruction of a program may address: two tapes without a
// medium, the reader without a deck, the printer, and addresses of no unit.
constexpr TAddr UnitAddresses[] = {01201, 01221, 01321, 01361, 01362, 02201, 01207, 0};

// Everything a program starts from.
struct TProgram {
  std::vector<std::pair<TAddr, TWord>> Words;
  TWord AC = 0;
  bool Minus = false;
  TWord MQ = 0, SI = 0, Keys = 0;
  TAddr XR[8] = {};
  bool SL[5] = {}, SS[7] = {};
  bool Ovf = false, MQO = false, Dvc = false;
  int32_t Model = 7094;
  bool Trap = false, FTrp = true;
  uint16_t TrueFact = 1000;
  int Refreshes = 4;  // console refreshes before the watchdog stops the run

  std::string Text() const {
    std::ostringstream S;
    S << std::oct << "model " << std::dec << Model << " truefact " << TrueFact << std::oct
      << " AC " << AC << (Minus ? "-" : "+") << " MQ " << MQ << " SI " << SI << " XR";
    for (int I = 1; I <= 7; ++I) S << " " << XR[I];
    S << (Trap ? " trap" : "") << (FTrp ? " ftrp" : "") << "\n";
    for (const auto& [A, W] : Words)
      if (A < DataAt || A >= DataEnd) S << A << ": " << W << "\n";
    return S.str();
  }
};

// What the interface saw of a run: the instruction and pass counts at every
// console refresh, and the processing of events. A run that goes on too long
// (a program that loops) is stopped by the watchdog after a number of
// refreshes, as an operator would, with the channels stopped too.
class TWatchHooks : public TTestHooks {
 public:
  std::vector<int64_t> Refreshes;
  int Limit = 4;
  void UpdateDisplays() override {
    Refreshes.push_back(cpu::InstCount * 65536 + cpu::CPULoopCtr);
    if (static_cast<int>(Refreshes.size()) == Limit) {
      cpu::SetStopPending(Machine, "Watchdog");
      chan::ChannelStop = true;
    }
  }
};

// The state a run leaves, but for core, as comparable text.
std::string Observed(const TWatchHooks& Hooks, const TTestHost& Host, const std::string& Escaped,
                     const std::vector<int32_t>& Uses) {
  using namespace cpu;
  std::ostringstream S;
  S << std::oct << "AC " << RegAC << (SgnAC ? "-" : "+") << " MQ " << RegMQ << " SI " << RegSI
    << " XR";
  for (int I = 1; I <= 7; ++I) S << " " << XegXR[I];
  S << "\nSL " << RegSL[1] << RegSL[2] << RegSL[3] << RegSL[4] << " OVF " << OvfInd << " MQO "
    << MQOInd << " DVC " << DvcInd << " IOC " << IOCInd << " keys " << KeysReg;
  S << "\nIC " << InstCtr << " prev " << PrevICtr << " SR " << StorReg << " orig " << OrigStorReg
    << " IR " << InstReg << " flag " << int(FlagReg) << " tag " << int(TagsFld) << " decr "
    << DecrFld << " oadr " << OAdrReg << " Y " << AddrFld << " entry "
    << (CurInst ? CurInst->Mnemonic : "-");
  S << "\ntrancode " << int(TranCode) << " XEC " << XECAddr << " inhib "
    << TrapInhib << " trap " << TrapMode << " mtag " << MTagMode << " ftrp " << FTrpMode;
  S << "\nrunning " << CPURunning << " stop " << StopPend << " '" << StopMesg << "' check "
    << CPUCheck << " chncheck " << chan::ChnCheck << " active " << ChnlActive << " wait "
    << ChanWait << " " << ChWCAddr;
  S << "\nmarks " << RACTrcFlg << RMQTrcFlg << RXRTrcFlg << RSITrcFlg << IndTrcFlg << " "
    << CorTrcAdr;
  S << std::dec << "\ncount " << InstCount << " cycles " << Cycles << " swtf " << SWTFCount << " passes " << CPULoopCtr
    << " " << ChnLoopCtr << " pumps " << Host.Pumps << " sleeps " << Host.Sleeps;
  S << "\nrefreshes";
  for (int64_t R : Hooks.Refreshes) S << " " << R / 65536 << "/" << R % 65536;
  S << "\nsense tests " << Hooks.SenseTests.size() << " core updates " << Hooks.CoreUpdates.size();
  S << std::oct;
  for (int CI = 1; CI <= chan::LastChan; ++CI) {
    const chan::TChannel& Ch = *chan::Channels[CI];
    S << "\nchannel " << CI << " " << Ch.Active << Ch.TrapCtrlInd << Ch.LchTrapEnab
      << Ch.TckTrapEnab << Ch.EofTrapEnab << Ch.LchInd << Ch.FEOFInd << " " << int(Ch.ComdReg)
      << " " << Ch.WordReg << " " << Ch.AddrReg << " " << Ch.LocnReg << " " << Ch.DataReg
      << " " << Ch.FinalChannelDelay << " " << Ch.Due << " " << Ch.SelectWaiting;
  }
  S << std::dec << "\nprinted lines " << Machine.PrintOut.Count();
  S << "\nescaped '" << Escaped << "'\nuses";
  for (size_t I = 0; I < Uses.size(); ++I)
    if (Uses[I]) S << " " << I << ":" << Uses[I];
  S << "\ntrace";
  for (const auto& E : trace::TraceList) S << "\n  " << int(E.ID) << " " << E.Text;
  return S.str();
}

// The use counts of the table entries, by slot.
void UseCounts(std::vector<int32_t>& U) {
  U.resize(itab::HashPrim);
  for (int I = 0; I < itab::HashPrim; ++I) {
    const TInstruction* IR = itab::InstructionTable[I];
    U[I] = IR ? int32_t(itab::UseCount(Machine, *IR)) : 0;
  }
}

class FastRunDiffTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetHooks(&Hooks);
    for (TInstruction* IR : itab::InstructionTable)
      if (IR) Entries.push_back(IR);
    std::sort(Entries.begin(), Entries.end(),
              [](const TInstruction* A, const TInstruction* B) { return A->HashArg < B->HashArg; });
  }

  // The program's machine: fresh channels and units, the registers, modes,
  // stops, counts and core it starts from.
  void Prepare(const TProgram& P, bool Traced) {
    ResetMachine(Machine);
    chan::SetupChnDev(2);
    chan::DefineDevice(01201, chan::DT729);
    chan::DefineDevice(02201, chan::DT729);
    trace::TraceRecdFlags = Traced ? trace::Bit(trace::TISCR) : 0;
    cpu::CPUType = P.Model;
    cpu::CPUSetOptions(Machine);
    cpu::TrapMode = P.Trap;
    cpu::FTrpMode = P.FTrp;
    cpu::TrueFact = P.TrueFact;
    cpu::RegAC = P.AC;
    cpu::SgnAC = P.Minus;
    cpu::RegMQ = P.MQ;
    cpu::RegSI = P.SI;
    cpu::KeysReg = P.Keys;
    std::copy(std::begin(P.XR), std::end(P.XR), cpu::XegXR);
    std::copy(std::begin(P.SL), std::end(P.SL), cpu::RegSL);
    std::copy(std::begin(P.SS), std::end(P.SS), cpu::RegSS);
    cpu::OvfInd = P.Ovf;
    cpu::MQOInd = P.MQO;
    cpu::DvcInd = P.Dvc;
    std::memset(core::Core, 0, sizeof core::Core);
    for (const auto& [A, W] : P.Words) core::Core[A] = W;
    Hooks = TWatchHooks();
    Hooks.Limit = P.Refreshes;
    TestHost = TTestHost();
    cpu::SetIC(ProgramAt, TCNONE);
  }

  // Runs P; the state it leaves as text, and core in Image.
  std::string Run(const TProgram& P, bool Traced, std::vector<TWord>& Image) {
    Prepare(P, Traced);
    UseCounts(Before);
    std::string Escaped;
    try {
      console::PrepareRun(Machine);
      cpu::Process(Machine);
    } catch (const std::exception& E) {
      Escaped = E.what();
    }
    UseCounts(Uses);
    for (size_t I = 0; I < Uses.size(); ++I) Uses[I] -= Before[I];
    trace::TraceRecdFlags = 0;
    Image.resize(MaxCore);
    std::memcpy(Image.data(), core::Core, MaxCore * sizeof(TWord));
    return Observed(Hooks, TestHost, Escaped, Uses);
  }

  // Whether the fast path decoded the program's words (it does unless the
  // program ends in its first pass).
  static bool DecodedByFastPath(const TProgram& P) {
    for (const auto& [A, W] : P.Words)
      if (A < DataAt && icache::Decoded[A].Kind != icache::RKDecode && icache::Decoded[A].Word == W)
        return true;
    return false;
  }

  // Runs P both ways; false (with the difference reported) when they differ.
  bool RunsAlike(const TProgram& P, const std::string& Name) {
    const std::string Fast = Run(P, false, FastCore);
    FastRuns += DecodedByFastPath(P);
    const std::string Described = Run(P, true, DescribedCore);
    if (Fast == Described && FastCore == DescribedCore) return true;
    std::ostringstream Diff;
    for (TAddr A = 0; A < MaxCore; ++A)
      if (FastCore[A] != DescribedCore[A])
        Diff << std::oct << A << ": " << FastCore[A] << " / " << DescribedCore[A] << "\n";
    ADD_FAILURE() << Name << " runs differently on the fast path\n"
                  << P.Text() << "--- fast:\n"
                  << Fast.substr(0, 3000) << "\n--- processor step:\n"
                  << Described.substr(0, 3000) << "\n--- core (fast / processor step):\n"
                  << Diff.str().substr(0, 3000);
    return false;
  }

  TWatchHooks Hooks;
  std::vector<TInstruction*> Entries;
  int FastRuns = 0;  // programs whose words the fast path decoded
  std::vector<int32_t> Before, Uses;
  std::vector<TWord> FastCore, DescribedCore;
  std::mt19937_64 Rng{7094};

  uint64_t Bits(int N) { return Rng() & ((uint64_t(1) << N) - 1); }
  bool Chance(int Percent) { return int(Rng() % 100) < Percent; }
  TAddr Within(TAddr From, TAddr To) { return From + TAddr(Rng() % uint64_t(To - From)); }

  static bool Is(const TInstruction& IR, itab::TExProc F) { return IR.ExProc == F; }
  static bool IsTransfer(const TInstruction& IR) {
    return Is(IR, cpu::IxTTMXfr) || Is(IR, chan::IxChnXfr) ||
           (Is(IR, cpu::IxContrl) && IR.ExRef == 6);  // TTR
  }
  static bool IsIO(const TInstruction& IR) {
    return Is(IR, chan::IxInpOut) || Is(IR, chan::IxIOTran) || Is(IR, chan::IxTestIO) ||
           Is(IR, chan::IxChTrap) || Is(IR, chan::IxChnXfr);
  }
  static bool IsXec(const TInstruction& IR) { return Is(IR, cpu::IxContrl) && IR.ExRef == 3; }

  // A word of the entry IR at location At of a program ending at End: its
  // operand in the data area (a count for shifts, a unit for I/O, a forward
  // target for transfers), tag, indirect flag and decrement at random.
  TWord WordOf(const TInstruction& IR, TAddr At, TAddr End) {
    TAddr Y = Within(DataAt, DataEnd);
    if (Is(IR, cpu::IxShiftR)) Y = Within(0, 0110);
    if (Is(IR, chan::IxInpOut)) Y = UnitAddresses[Rng() % std::size(UnitAddresses)];
    if (Is(IR, cpu::IxIdxReg)) Y = Chance(80) ? Within(0, 0200) : TAddr(Bits(15));
    if (IsTransfer(IR)) Y = Within(At + 1, End + 1);
    if (IsXec(IR)) Y = Within(XecAt, XecEnd);
    const bool Plain = IsTransfer(IR) && !Chance(10);  // transfers mostly go where they say
    const TWord Tag = Plain && IR.IdxModEn ? 0 : Bits(3);
    const TWord Flag = !Plain && Chance(15) ? 3 : Bits(1);  // 3: indirect
    const TWord Decr = Chance(70) ? Bits(5) : Bits(15);
    switch (IR.InstForm) {
      case itab::IFSHRT:
        return (TWord(IR.OpCode & 07000) << 24) | (Decr << 18) | (Tag << 15) | Y;
      case itab::IFLONG:
        return (TWord(IR.OpCode) << 24) | (Flag << 22) | (Bits(4) << 18) | (Tag << 15) | IR.EOCode;
      default:
        return (TWord(IR.OpCode) << 24) | (Flag << 22) | (Bits(4) << 18) | (Tag << 15) | Y;
    }
  }

  const TInstruction& AnyEntry(bool IOToo) {
    for (;;) {
      const TInstruction& IR = *Entries[Rng() % Entries.size()];
      if (IsIO(IR) && !(IOToo && Chance(25))) continue;
      return IR;
    }
  }

  // Registers, data and XEC words common to both kinds of program.
  TProgram Common() {
    TProgram P;
    static const int32_t Models[] = {7094, 7094, 709, 7090, 704};
    P.Model = Models[Rng() % std::size(Models)];
    P.Trap = Chance(10);
    P.FTrp = !Chance(20);
    static const uint16_t Factors[] = {1000, 1, 2, 3, 5, 7, 0, 13, 100};
    P.TrueFact = Factors[Rng() % std::size(Factors)];
    P.Refreshes = P.TrueFact >= 100 ? 2 : 20;
    P.AC = TWord(Bits(37));
    P.Minus = Chance(50);
    P.MQ = TWord(Bits(36));
    P.SI = TWord(Bits(36));
    P.Keys = TWord(Bits(36));
    for (int I = 1; I <= 7; ++I) P.XR[I] = Chance(80) ? TAddr(Bits(6)) : TAddr(Bits(15));
    for (int I = 1; I <= 4; ++I) P.SL[I] = Chance(50);
    for (int I = 1; I <= 6; ++I) P.SS[I] = Chance(50);
    P.Ovf = Chance(30);
    P.MQO = Chance(20);
    P.Dvc = Chance(20);
    for (TAddr A = DataAt; A < DataEnd; ++A) {
      TWord W = TWord(Bits(36));
      if (Chance(40)) W = (W & 0400777777777) | (TWord(0170 + Bits(4)) << 27);  // moderate floats
      P.Words.push_back({A, W});
    }
    for (TAddr A = XecAt; A < XecEnd; ++A) {
      const TInstruction* IR;
      do IR = &AnyEntry(false);
      while (IsTransfer(*IR) || IsXec(*IR));
      P.Words.push_back({A, WordOf(*IR, A, A)});
    }
    return P;
  }

  // Straight-line code of every family, ending in HPR.
  TProgram StraightLine() {
    TProgram P = Common();
    const TAddr N = 3 + TAddr(Rng() % 14);
    const TAddr End = ProgramAt + N;
    for (TAddr A = ProgramAt; A < End; ++A) P.Words.push_back({A, WordOf(AnyEntry(true), A, End)});
    P.Words.push_back({End, TWord(0420) << 24});  // HPR
    return P;
  }

  // A loop that stores a new instruction into its own next word on every
  // pass, taken from a table in the data area:
  //   0100 AXT n,1 / 0101 CLA table,1 (or LDQ) / 0102 store 0103 /
  //   0103 (replaced) / 0104 random / 0105 TIX 0101,1,1 / 0106 HPR
  TProgram SelfModifyingLoop() {
    TProgram P = Common();
    const TAddr N = 1 + TAddr(Rng() % 12);
    const TAddr Table = DataAt + 0200;
    for (TAddr I = 0; I < 16; ++I) {
      const TInstruction* IR;
      do IR = &AnyEntry(false);
      while (IsTransfer(*IR) || Is(*IR, cpu::IxIdxReg));
      P.Words.push_back({Table - I, WordOf(*IR, Table - I, Table - I)});
    }
    const bool ByMQ = Chance(30);
    static const int ACStores[] = {0601, 0602, 0621, 0622, 04625, 0630};  // STO SLW STA STD STL STP
    const TWord Store = ByMQ ? (Chance(50) ? TWord(04600) : TWord(04620))  // STQ SLQ
                             : TWord(ACStores[Rng() % std::size(ACStores)]);
    const TWord Load = ByMQ ? 0560 : (Chance(50) ? 0500 : 04500);  // LDQ, or CLA / CAL
    const TInstruction& Any = AnyEntry(false);
    const TWord Fifth = IsTransfer(Any) ? TWord(0761) << 24 : WordOf(Any, 0104, 0104);
    const TWord Code[] = {(TWord(0774) << 24) | (1 << 15) | N,
                          (Load << 24) | (1 << 15) | Table,
                          (Store << 24) | 0103,
                          TWord(0761) << 24,  // NOP, the first time
                          Fifth,
                          (TWord(2) << 33) | (TWord(1) << 18) | (1 << 15) | 0101,
                          TWord(0420) << 24};
    for (TAddr I = 0; I < TAddr(std::size(Code)); ++I) P.Words.push_back({ProgramAt + I, Code[I]});
    return P;
  }
};

TEST_F(FastRunDiffTest, RandomProgramsRunAlikeOnBothPaths) {
  constexpr int Programs = 10000;
  for (int I = 0; I < Programs; ++I) {
    const bool Loop = I % 5 == 4;
    const TProgram P = Loop ? SelfModifyingLoop() : StraightLine();
    const std::string Name =
        (Loop ? "self-modifying loop " : "straight-line program ") + std::to_string(I);
    if (!RunsAlike(P, Name)) break;
  }
  EXPECT_GT(FastRuns, Programs / 2) << "most programs run on the fast path";
}

}  // namespace
}  // namespace orvix::test
