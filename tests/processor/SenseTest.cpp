// Sense lights, sense switches, printer hub tests and the mode instructions.
#include "InstrCaseTable.h"
#include "channels/CharCodes.h"
#include "processor/XCPU.h"

namespace orvix::test {
namespace {

using S = TCpuState;
using codes::IntToOct;

// Indexed by the number in the instruction, so element 0 stays false and lights 1 to 4 sit at
// their own index.
constexpr std::array<bool, 5> AllLights = {false, true, true, true, true};
// Switches 1 to 6 follow the same indexing; there is no element for a seventh.
constexpr std::array<bool, 7> AllSwitches = {false, true, true, true, true, true, true};

// Sense-light and sense-switch instructions of the +0760 and -0760 groups.
constexpr TWord SLF = PlusX(0140);
// N must be at least 1: with N = 0 the address part would be 0140, which is SLF.
constexpr TWord SLN(int N) { return PlusX(0140 + N); }
constexpr TWord SWT(int N) { return PlusX(0160 + N); }
// Takes the same address parts as SLN; only the minus operation code makes it a test instead of a
// set.
constexpr TWord SLT(int N) { return MinusX(0140 + N); }
// Printer and punch hub tests of channel CI (1-8): extension CC360, CC361+unit, CC341+unit.
constexpr TWord SPT(int CI) { return PlusX((CI << 9) | 0360); }
// Unit counts from 0. Channel 8, unit 9 gives 010000 | 0372 = 010372.
constexpr TWord SPR(int CI, int Unit) { return PlusX((CI << 9) | (0361 + Unit)); }
// Unit counts from 0 here too, while the hub in the instruction's name counts from 1: SPU(2, 0) is
// 02341, hub 1 of channel B.
constexpr TWord SPU(int CI, int Unit) { return PlusX((CI << 9) | (0341 + Unit)); }

class SenseTest : public InstrCaseTest {};

// A light test that finds its light on skips one word and puts the light out. In the two-step case
// the SLT2 at 0100 skips the zero word at 0101, and the SLT2 at 0102 finds the light off, so the
// counter ends at 0103. Had the light stayed on, the second test would skip as well and end at
// 0104.
TEST_F(SenseTest, SenseLights) {
  std::vector<TInstrCase> Cases = {
      {.Name = "SLF turns all lights off",
       .Words = {SLF},
       .Before = {.SL = AllLights},
       .After = [](S& s) { s.SL = {}; },
       .TC = TCTEST},
      {.Name = "SLT2 with light 2 on skips and turns it off; a second SLT2 does not skip",
       .Words = {SLT(2), 0, SLT(2)},
       .Before = {.SL = {false, false, true}},
       .After = [](S& s) { s.SL[2] = false; },
       .IC = 0103,
       .TC = TCTEST,
       .Steps = 2},
      {.Name = "SLT1 does not look at light 2",
       .Words = {SLT(1)},
       .Before = {.SL = {false, false, true}},
       .TC = TCTEST},
      {.Name = "SLT5 never skips",
       .Words = {SLT(5)},
       .Before = {.SL = AllLights},
       .TC = TCTEST},
  };
  // The lambdas run only in RunCases, after the loop has ended, so they must capture N by value.
  for (int N = 1; N <= 4; ++N) {
    Cases.push_back({.Name = "SLN" + std::to_string(N) + " turns its light on",
                     .Words = {SLN(N)},
                     .After = [N](S& s) { s.SL[N] = true; },
                     .TC = TCTEST});
    // All four lights start on and only light N may go out, so a test that cleared a neighbour
    // would fail here.
    Cases.push_back({.Name = "SLT" + std::to_string(N) + " with its light on skips",
                     .Words = {SLT(N)},
                     .Before = {.SL = AllLights},
                     .After = [N](S& s) { s.SL[N] = false; },
                     .IC = 0102,
                     .TC = TCTEST});
  }
  // SLN5 to SLN7 are no operation.
  for (int N = 5; N <= 7; ++N)
    Cases.push_back({.Name = "SLN" + std::to_string(N) + " does nothing", .Words = {SLN(N)}});
  RunCases(Cases);
}

TEST_F(SenseTest, SenseSwitches) {
  std::vector<TInstrCase> Cases;
  // Each switch is tried alone and then with every switch but itself, which shows that SWT N looks
  // at switch N and at no other. For N = 3, Only holds just switch 3 and Others holds 1, 2, 4, 5
  // and 6.
  for (int N = 1; N <= 6; ++N) {
    std::array<bool, 7> Others = AllSwitches;
    Others[N] = false;
    std::array<bool, 7> Only{};
    Only[N] = true;
    // There is no After: unlike a light, a switch keeps its setting when it is tested.
    Cases.push_back({.Name = "SWT" + std::to_string(N) + " with its switch on skips",
                     .Words = {SWT(N)},
                     .Before = {.SS = Only},
                     .IC = 0102,
                     .TC = TCTEST});
    Cases.push_back({.Name = "SWT" + std::to_string(N) + " with only the others on does not skip",
                     .Words = {SWT(N)},
                     .Before = {.SS = Others},
                     .TC = TCTEST});
  }
  Cases.push_back({.Name = "SWT7 never skips",
                   .Words = {SWT(7)},
                   .Before = {.SS = AllSwitches},
                   .TC = TCTEST});
  RunCases(Cases);
}

// SWT7 stands between two real switch tests, so the list {3, 6} shows both the order of the
// reports and that 7 is not reported. The program needs switches 3 and 6 off: a skip at SWT3 would
// pass over SWT7, and one at SWT6 would pass over the HPR.
TEST_F(SenseTest, EachSwitchTestIsReportedToTheConsole) {
  Place(0100, {SWT(3), SWT(7), SWT(6), Inst(op::HPR)});
  RunFrom(0100);
  EXPECT_EQ(TestHooks.SenseTests, (std::vector<int>{3, 6}));
}

// All lights and switches are on, so an address part wrongly taken for a light or switch test
// would show up as a skip or a changed light.
TEST_F(SenseTest, PrinterHubTestsNeverSkip) {
  std::vector<TInstrCase> Cases;
  for (int CI : {1, 8}) {
    Cases.push_back({.Name = "SPT of channel " + std::to_string(CI),
                     .Words = {SPT(CI)},
                     .Before = {.SL = AllLights, .SS = AllSwitches},
                     .TC = TCTEST});
    for (int Unit : {0, 9})
      Cases.push_back({.Name = "SPR of channel " + std::to_string(CI) + " hub " + std::to_string(Unit),
                       .Words = {SPR(CI, Unit)},
                       .Before = {.SL = AllLights, .SS = AllSwitches},
                       .TC = TCTEST});
  }
  RunCases(Cases);
}

TEST_F(SenseTest, PunchHubSensesGoOnWhereThePunchIs) {
  // The machine's punch is on channel A: both its hubs.
  std::vector<TInstrCase> Cases;
  // Units 0 and 1 give the address parts 01341 and 01342.
  for (int Unit : {0, 1})
    Cases.push_back({.Name = "SPUA hub " + std::to_string(Unit + 1),
                     .Words = {SPU(1, Unit)},
                     .Before = {.SL = AllLights, .SS = AllSwitches},
                     .TC = TCTEST});
  RunCases(Cases);
}

// LFTM gives no Before because it relies on the starting state having the trap mode on; EFTM has
// to turn it off first to show a change.
TEST_F(SenseTest, FloatingTrapMode) {
  RunCases({
      {.Name = "LFTM", .Words = {MinusX(4)}, .After = [](S& s) { s.FTrp = false; }},
      {.Name = "EFTM", .Words = {MinusX(2)}, .Before = {.FTrp = false}, .After = [](S& s) { s.FTrp = true; }},
  });
}

// The message gives the address of the failing instruction in five octal digits, then its mnemonic
// and description.
TEST_F(SenseTest, UnhandledInstructionsEndTheRunWithAProcessorCheck) {
  // Channels without a punch.
  ExpectCheck({SPU(2, 0)}, "Unhandled instruction at addr 00100: SPUB - Sense Punch ChB Hub 1");
  // Channel 8 is reported as letter H, and unit 1 as hub 2.
  ExpectCheck({SPU(8, 1)}, "Unhandled instruction at addr 00100: SPUH - Sense Punch ChH Hub 2");
  ExpectCheck({MinusX(5)}, "Unhandled instruction at addr 00100: ESTM - Enter Select Trap Mode");
  ExpectCheck({MinusX(6)}, "Unhandled instruction at addr 00100: ECTM - Enter Copy Trap Mode");
}

// The NOP moves the failing instruction to 0101, so the address in the message (0101) and the
// counter (0102) can be told apart from the start address.
TEST_F(SenseTest, TheCheckLeavesTheCounterPastTheFailingInstruction) {
  ExpectCheck({Inst(op::NOP), MinusX(5)},
              "Unhandled instruction at addr 00101: ESTM - Enter Select Trap Mode");
  EXPECT_EQ(cpu::InstCtr, 0102);
}

}  // namespace
}  // namespace orvix::test
