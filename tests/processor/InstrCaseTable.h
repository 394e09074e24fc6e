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
constexpr int HTR = 00000, TRA = 00020, TTR = 00021, TLQ = 00040, TSX = 00074;
constexpr int TZE = 00100, TNZ = 04100, TPL = 00120, TMI = 04120, TOV = 00140, TNO = 04140;
constexpr int TQO = 00161, TQP = 00162, TIO = 00042, TIF = 00046, ESNT = 04021;
constexpr int CAS = 00340, LAS = 04340, ZET = 00520, NZT = 04520, ONT = 00446, OFT = 00444;
constexpr int NOP = 00761, HPR = 00420, XEC = 00522;
constexpr int PCA = 00756, PCD = 04756, SCA = 00636, SCD = 04636, LXA = 00534, LAC = 00535;
constexpr int LXD = 04534, LDC = 04535, AXT = 00774, AXC = 04774, PAX = 00734, PAC = 00737;
constexpr int PXA = 00754, PXD = 04754, PDX = 04734, PDC = 04737, SXA = 00634, SXD = 04634;
constexpr int PAI = 00044, PIA = 04046, LDI = 00441, STI = 00604, OAI = 00043, OSI = 00442;
constexpr int SIL = 04055, SIR = 00055, RIA = 04042, RIS = 00445, RIL = 04057, RIR = 00057;
constexpr int IIA = 00041, IIS = 00440, IIL = 04051, IIR = 00051;
constexpr int LNT = 04056, RNT = 00056, LFT = 04054, RFT = 00054;
// Prefixes of the prefix-coded instructions.
constexpr int TXI = 1, TIX = 2, TXH = 3, TNX = 6, TXL = 7;
}  // namespace op

// An instruction of the +0760 (Plus) or -0760 (Minus) group with its extension.
constexpr TWord PlusX(TAddr Ext) { return Inst(00760, Ext); }
constexpr TWord MinusX(TAddr Ext) { return Inst(04760, Ext); }

}  // namespace orvix::test
