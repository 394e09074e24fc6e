// Table-driven instruction cases: one instruction word run through the real
// fetch and execute, with the registers, indicators and one storage word
// before and after.
#pragma once
#include <string>

#include "processor/XCPU.h"
#include "support/MachineFixture.h"

namespace orvix::test {

constexpr TWord S = PBitMask;   // the sign of a storage word: S | 5 is minus five
constexpr TWord Q = QBitMask;   // the accumulator's Q position
constexpr TAddr CaseAt = 0100;  // where the instruction is placed
constexpr TAddr CaseY = 0200;   // the storage word of the case

// The machine as a case sees it.
struct TRegState {
  bool Sgn = false;  // AC sign, true = minus
  TWord AC = 0;      // Q, P and bits 1-35
  TWord MQ = 0;
  TWord Y = 0;  // the word at CaseY
  bool Ovf = false;
  bool Dvc = false;
  TAddr XR1 = 0;
};

struct TInstrCase {
  const char* Name;
  TWord Word;  // the instruction at CaseAt
  TRegState Before;
  TRegState After;
  TTranCode TC = TCNONE;
  TAddr NextIC = CaseAt + 1;
  const char* Stop = "";  // the stop message, empty when the case does not stop
};

class InstrCaseTest : public MachineTest {
 protected:
  // Sets the registers, indicators and C(CaseY); clears the trace marks.
  static void Load(const TRegState& S);
  // Runs Word placed at CaseAt as one processor step, TranCode cleared first.
  static void Step(TWord Word);
  // Compares the machine with S (octal in the messages).
  static void ExpectState(const TRegState& S);
  // Load, Step and the checks of everything the case names.
  static void RunCase(const TInstrCase& C);
  template <size_t N>
  static void RunCases(const TInstrCase (&Cases)[N]) {
    for (const TInstrCase& C : Cases) RunCase(C);
  }
  // A word in 13 octal digits, for readable failures.
  static std::string Oct(TWord W);
};

}  // namespace orvix::test
