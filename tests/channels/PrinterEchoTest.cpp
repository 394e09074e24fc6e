// Echo checking on the 716: a read select of the printer prints the line and
// exchanges 46 words with core under the one select, rows 9-1 out, echo 8-4
// in, row 0 out, echo 8-3 in, row 11 out, echo 9 in, row 12 out, echo rows
// 8-1 in. Programs run on the processor, as IBM's 9P01C runs its RPR tests.
#include <algorithm>

#include "ChannelTestSupport.h"
#include "processor/InstrTiming.h"
#include "processor/XCPU.h"
#include "session/MachineSetup.h"
#include "state/MachineState.h"
#include "support/OpCodes.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;

constexpr uint16_t LST = 01361;
using namespace op;
constexpr TAddr Area = 01000;
constexpr int Exchange = 46;
// What core holds where the printer is to store an echo word.
constexpr TWord Marker = 0777777777777;

// The characters punched 8-4, 8-3 and 9 (the three echoes that are not a
// row of their own).
const std::string Eight4 = "')*(", Eight3 = "=.$,", Nine = "9IRZ";

// A line of 72 positions: Left in columns 1-36, Right in 37-72.
std::string Halves(const std::string& Left, const std::string& Right) {
  return Left + std::string(36 - Left.size(), ' ') + Right + std::string(36 - Right.size(), ' ');
}

// 8-4 and 8-3 under every zone and alone, on both halves, among letters and
// digits that have an 8, a 4, a 3 or a 9 of their own.
const std::string Line1 = Halves("ECHO 'A'=1 $2.50*3 (X,Y) 0123456789", "RIGHT )='( ,.$* 9Z8Q4M3L H/ABC");
const std::string Line2 = Halves("SECOND (8),4.3 $* IRZ 'Q'", "= ' HD 84 83 LINE TWO.");

// The row word of one half (Side 0: columns 1-36) holding a 1 for each
// column whose character is one of Chars.
TWord ColumnsOf(const std::string& Line, int Side, const std::string& Chars) {
  TWord W = 0;
  for (int I = 0; I < 36; ++I)
    if (Chars.find(Line[size_t(Side * 36 + I)]) != std::string::npos) W |= TWord(1) << (35 - I);
  return W;
}

// Is word N of an exchange one the printer stores into core?
bool EchoWord(int N) { return (N >= 18 && N < 20) || (N >= 22 && N < 24) || (N >= 26 && N < 28) || N >= 30; }

// The 46 words of Line's exchange as core holds them after it: the rows
// where the printer took them, its echo where it gave it.
std::vector<TWord> Exchanged(const std::string& Line) {
  const std::vector<TWord> Rows = RowBinaryImage(Line);
  std::vector<TWord> W;
  auto Take = [&](int From, int To) { W.insert(W.end(), Rows.begin() + From, Rows.begin() + To); };
  auto Echo = [&](const std::string& Chars) {
    W.push_back(ColumnsOf(Line, 0, Chars));
    W.push_back(ColumnsOf(Line, 1, Chars));
  };
  Take(0, 18);   // rows 9-1
  Echo(Eight4);  // echo 8-4
  Take(18, 20);  // row 0
  Echo(Eight3);  // echo 8-3
  Take(20, 22);  // row 11
  Echo(Nine);    // echo 9
  Take(22, 24);  // row 12
  Take(2, 18);   // echo rows 8-1: the rows as the printer took them
  return W;
}

// The words a program sets out for Line's exchange: the rows, and the
// marker where the echo is to come.
std::vector<TWord> SetOut(const std::string& Line) {
  std::vector<TWord> W = Exchanged(Line);
  for (int N = 0; N < Exchange; ++N)
    if (EchoWord(N)) W[size_t(N)] = Marker;
  return W;
}

std::vector<TWord> Join(std::vector<TWord> A, const std::vector<TWord>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

std::string Blank() { return std::string(72, ' '); }

class PrinterEchoTest : public MachineTest {
 protected:
  static void PutWords(TAddr At, const std::vector<TWord>& Words) {
    for (size_t I = 0; I < Words.size(); ++I) core::Core[At + I] = Words[I];
  }
  static std::vector<TWord> CoreWords(TAddr At, size_t N) {
    return std::vector<TWord>(core::Core + At, core::Core + At + N);
  }
  // The channel program at 0100 (and the commands of an LCH at 0110), and
  // the program that selects the printer for reading, starts the channel (and
  // gives the LCH), waits for it and halts.
  static void SetProgram(const std::vector<TWord>& Commands, const std::vector<TWord>& Lch = {}) {
    PutWords(0100, Commands);
    PutWords(0110, Lch);
    Place(0, {Inst(RDS, LST), Inst(RCHA, 0100), Lch.empty() ? Inst(NOP) : Inst(LCHA, 0110), Inst(TCOA, 3),
              Inst(HPR)});
  }
  static void Run() {
    RunFrom(0);
    EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
    EXPECT_FALSE(Chan(1).Active);
  }
  static TDevLST& Printer() { return dynamic_cast<TDevLST&>(Unit(LST)); }
};

TEST_F(PrinterEchoTest, AReadSelectPrintsTheLineAndStoresItsEcho) {
  PutWords(Area, SetOut(Line1));
  SetProgram({Ccw(CCIOCD, Exchange, Area)});
  Run();
  EXPECT_EQ(Machine.PrintOut.GetLines(), std::vector<std::string>{Line1});
  const std::vector<TWord> Expected = Exchanged(Line1);
  // The line has 8-4 and 8-3 characters on both halves: their echoes are
  // neither empty nor the whole 8 row.
  for (int N : {18, 19, 22, 23}) {
    ASSERT_NE(Expected[size_t(N)], 0u) << N;
    ASSERT_NE(Expected[size_t(N)], Expected[size_t(2 + N % 2)]) << N;
  }
  EXPECT_EQ(CoreWords(Area, Exchange), Expected);
  EXPECT_EQ(Printer().RecdNum, 1);
}

// A command that ends before the 46th word still moves the line through the
// printer: a line whose rows have not all come prints with those that did
// (row by row: 9-1, 0, 11, 12), the echo words not read are lost, and the
// next select starts a line afresh.
TEST_F(PrinterEchoTest, ACommandEndingEarlyStillMovesTheLine) {
  const std::string Line = Halves("A1 =' ,( Z9 JR .)", "");
  const struct {
    int Count;
    std::string Printed;
  } Cases[] = {
      {0, Blank()},
      {7, Halves("   88 88 99  9 88", "")},  // rows 9 to 7 and half of row 6
      {18, Halves("11 =' =' 99 19 ='", "")},
      {20, Halves("11 =' =' 99 19 ='", "")},
      {24, Halves("11 =' ,( Z9 19 ='", "")},
      {28, Halves("11 =' ,( Z9 JR ='", "")},
      {30, Line},
      {35, Line},
      {Exchange, Line},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Count);
    Machine.PrintOut.Clear();
    PutWords(Area, SetOut(Line));
    SetProgram({Ccw(CCIOCD, C.Count, Area)});
    Run();
    EXPECT_EQ(Machine.PrintOut.GetLines(), std::vector<std::string>{C.Printed});
    std::vector<TWord> Expected = Exchanged(Line);
    const std::vector<TWord> Before = SetOut(Line);
    std::copy(Before.begin() + C.Count, Before.end(), Expected.begin() + C.Count);
    EXPECT_EQ(CoreWords(Area, Exchange), Expected);

    PutWords(Area, SetOut(Line2));
    SetProgram({Ccw(CCIOCD, Exchange, Area)});
    Run();
    EXPECT_EQ(Machine.PrintOut.GetLines(), (std::vector<std::string>{C.Printed, Line2}));
    EXPECT_EQ(CoreWords(Area, Exchange), Exchanged(Line2));
  }
}

// Two lines under one select, whatever commands move them: a command ending
// at the end of the record ends after the 46th word, one that proceeds goes
// on with the exchange where it stands, row or echo.
TEST_F(PrinterEchoTest, TwoLinesUnderOneSelect) {
  const struct {
    const char* Name;
    std::vector<TWord> Commands, Lch;
  } Cases[] = {
      {"IOCD 92", {Ccw(CCIOCD, 2 * Exchange, Area)}, {}},
      {"IORP past the line, IOCD",
       {Ccw(CCIORP, Exchange + 4, Area), Ccw(CCIOCD, Exchange, Area + Exchange)}, {}},
      {"IOCP up to an echo, IOCP up to a row, IORP, IOCD",
       {Ccw(CCIOCP, 18, Area), Ccw(CCIOCP, 2, Area + 18), Ccw(CCIORP, 100, Area + 20),
        Ccw(CCIOCD, Exchange, Area + Exchange)},
       {}},
      {"IOSP past the line, IOCP into the echo, IORT",
       {Ccw(CCIOSP, 60, Area), Ccw(CCIOCP, 33, Area + Exchange), Ccw(CCIORT, 60, Area + Exchange + 33)},
       {}},
      {"IOCT to an echo, the LCH's IOCD", {Ccw(CCIOCT, 22, Area)}, {Ccw(CCIOCD, 2 * Exchange - 22, Area + 22)}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Machine.PrintOut.Clear();
    PutWords(Area, Join(SetOut(Line1), SetOut(Line2)));
    SetProgram(C.Commands, C.Lch);
    Run();
    EXPECT_FALSE(cpu::IOCInd);
    EXPECT_EQ(Machine.PrintOut.GetLines(), (std::vector<std::string>{Line1, Line2}));
    EXPECT_EQ(CoreWords(Area, 2 * Exchange), Join(Exchanged(Line1), Exchanged(Line2)));
  }
}

// The control panel acts on a line printed under a read select as on one
// written: SPR 9 puts the next line on the right, SPR 3 spaces after it.
TEST_F(PrinterEchoTest, TheControlPanelActsOnAnEchoedLine) {
  const std::string Right = Halves("RIGHT", "");
  PutWords(Area, SetOut(Line1));
  SetProgram({Ccw(CCIOCD, Exchange, Area)});
  Run();
  Place(0200, {Inst(0760, 01371), Inst(0760, 01363), Inst(HPR)});  // SPRA 9, SPRA 3
  RunFrom(0200);
  PutWords(Area, SetOut(Right));
  Run();
  EXPECT_EQ(Machine.PrintOut.GetLines(), (std::vector<std::string>{Line1 + "RIGHT" + std::string(43, ' '), ""}));
}

// A state saved while the exchange runs (before the line prints, between
// its printing and the last echo word) and restored in a fresh machine goes
// on to the same page and the same words in core as the unbroken run.
TEST_F(PrinterEchoTest, AStateSavedInTheExchangeGoesOnAsTheUnbrokenRun) {
  auto Start = [] {
    PutWords(Area, Join(SetOut(Line1), SetOut(Line2)));
    SetProgram({Ccw(CCIOCD, 2 * Exchange, Area)});
  };
  Start();
  Run();
  const int64_t Total = cpu::InstCount, Clock = cpu::Cycles;
  const std::vector<std::string> Page = Machine.PrintOut.GetLines();
  const std::vector<TWord> Words = CoreWords(Area, 2 * Exchange);
  ASSERT_EQ(Page.size(), 2u);

  // Stops at each tenth of the run, and one while the echo of rows 8-1 is
  // read (the few milliseconds after the line printed).
  std::vector<int64_t> Stops;
  for (int Tenth = 1; Tenth < 10; ++Tenth) Stops.push_back(Total * Tenth / 10);
  BuildMachine(Machine, Views);
  UseTestFolders(Temp);
  Start();
  cpu::SetIC(0, TCNONE);
  for (int64_t Limit = 1; Limit < Total; Limit += std::max<int64_t>(Total / 2000, 1)) {
    cpu::InstLimit = Limit;
    Resume();
    if (Printer().Echoing && Printer().WordNum >= 30) {
      Stops.push_back(cpu::InstCount);
      break;
    }
  }

  const std::string FN = Temp.File("ECHO.STATE");
  bool BeforePrint = false, AfterPrint = false;
  for (const int64_t Stop : Stops) {
    SCOPED_TRACE(Stop);
    BuildMachine(Machine, Views);
    UseTestFolders(Temp);
    Start();
    cpu::InstLimit = Stop;
    RunFrom(0);
    cpu::InstLimit = cpu::NoInstLimit;
    ASSERT_EQ(cpu::StopMesg, "Stopped - Instruction count reached");
    ASSERT_TRUE(Printer().Echoing);
    const int32_t At = Printer().WordNum;
    (At < 30 ? BeforePrint : AfterPrint) = true;
    state::SaveMachineState(Machine, FN);

    BuildMachine(Machine, Views);
    UseTestFolders(Temp);
    state::RestoreMachineState(Machine, FN);
    EXPECT_EQ(Printer().WordNum, At);
    Resume();
    EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
    EXPECT_EQ(cpu::InstCount, Total);
    EXPECT_EQ(cpu::Cycles, Clock);
    EXPECT_EQ(Machine.PrintOut.GetLines(), Page);
    EXPECT_EQ(CoreWords(Area, 2 * Exchange), Words);
  }
  EXPECT_TRUE(BeforePrint && AfterPrint);
}

// The echo words come within the printer's cycle: a line under a read
// select takes as long as under a write select (9P02A: 9L to 12L 184 ms, a
// line 400 ms at 150 lines a minute), not 22 words' rows longer.
TEST_F(PrinterEchoTest, AnEchoedLineTakesThePrintersCycle) {
  auto LineMs = [](int Select, int Count) {
    cpu::CPUReset(Machine);
    PutWords(0100, {Ccw(CCIOCD, Count, Area)});
    Place(0, {Inst(Select, LST), Inst(RCHA, 0100), Inst(TCOA, 2), Inst(HPR)});
    const int64_t From = cpu::Cycles;
    Run();
    return double(cpu::Cycles - From) * cpu::CycleMicroseconds(cpu::CPUType) / 1000;
  };
  PutWords(Area, SetOut(Line1));
  const double Written = LineMs(WRS, 24);
  PutWords(Area, SetOut(Line1));
  const double Echoed = LineMs(RDS, Exchange);
  EXPECT_GT(Written, 184.0);
  EXPECT_NEAR(Echoed, Written, 20.0) << "a written line " << Written << " ms";
}

}  // namespace
}  // namespace orvix::test
