// Tables of single-instruction cases run through the real fetch and execute:
// each row places its words, sets the registers, runs the given number of
// processor steps and compares the whole visible machine state (registers,
// indicators, modes, the stop, every word of core) with the state before as
// changed by the row.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "processor/UCPUDefs.h"
#include "support/MachineFixture.h"
#include "support/OpCodes.h"

// The case tables name only the fields a row sets; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvix::test {

// The part of the machine an instruction can change.
struct TCpuState {
  TWord AC = 0;         // Q, P and 1-35
  bool Minus = false;   // the accumulator sign
  TWord MQ = 0;
  TWord SI = 0;
  std::array<TAddr, 8> XR{};  // index registers 1..7 (element 0 unused)
  bool Ovf = false;
  bool MQO = false;
  bool Dvc = false;
  std::array<bool, 5> SL{};  // sense lights 1..4
  std::array<bool, 7> SS{};  // sense switches 1..6
  bool MTag = false;
  bool FTrp = true;
  bool Trap = false;
  std::string Stop;                // the stop message
  std::map<TAddr, TWord> Core;     // words before; words changed after
};

// TranCode before every case: a code none of the instructions under test
// produces, so that "left as it was" is visible.
constexpr TTranCode Untouched = TCFPSP;

struct TInstrCase {
  std::string Name;
  std::vector<TWord> Words;                   // placed from At on
  TCpuState Before;
  std::function<void(TCpuState&)> After;      // what the instruction changes
  TAddr IC = 0101;                            // the instruction counter afterwards
  TTranCode TC = Untouched;                   // TranCode afterwards
  TAddr At = 0100;
  int Steps = 1;                              // processor steps to run
};

class InstrCaseTest : public MachineTest {
 protected:
  // Runs every row on a freshly built machine and compares the outcome.
  void RunCases(const std::vector<TInstrCase>& Cases);
  // Runs the words placed at 0100 and expects the run to end in a processor
  // check with message Msg.
  void ExpectCheck(const std::vector<TWord>& Words, const std::string& Msg);
  // Sets the machine to S (core words included).
  static void Apply(const TCpuState& S);
  // The machine state and the expected state as comparable text.
  static std::string Observed();
  static std::string Expected(const TCpuState& S, TAddr IC, TTranCode TC,
                              const std::vector<TWord>& CoreImage);
};

// Operation codes (12 bits, the sign is octal 4000).
namespace op {
using namespace op;
// Prefixes of the prefix-coded instructions.
constexpr int TXI = 1, TIX = 2, TXH = 3, TNX = 6, TXL = 7;
}  // namespace op

// An instruction of the +0760 (Plus) or -0760 (Minus) group with its extension.
constexpr TWord PlusX(TAddr Ext) { return Inst(00760, Ext); }
constexpr TWord MinusX(TAddr Ext) { return Inst(04760, Ext); }

}  // namespace orvix::test
