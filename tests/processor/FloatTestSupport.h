// Floating-point test support: a reference conversion between host doubles
// and the machine's floating-point words, written independently of the
// emulator, and a fixture that runs one instruction through fetch and execute.
#pragma once
#include <cmath>
#include <cstdint>
#include <ostream>

#include <string>

#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"

namespace orvix::test {

constexpr TWord Minus = 0400000000000;

// A double-precision machine number: the high word and the low word, whose
// characteristic is 27 less. Fractions are truncated, as the machine does.
struct TPair {
  TWord High, Low;
};

inline TPair DblRef(double X) {
  const TWord Sign = std::signbit(X) ? Minus : 0;
  if (X == 0) return {Sign, Sign};
  int E = 0;
  const double M = std::frexp(std::fabs(X), &E);  // |X| = M * 2^E, 1/2 <= M < 1
  const auto F = static_cast<uint64_t>(std::ldexp(M, 54));
  const TWord Char = E + 128;
  return {Sign | (Char << 27) | TWord(F >> 27), Sign | (((Char - 27) & 0377) << 27) | TWord(F & 0777777777)};
}

// A single-precision machine word.
inline TWord FltRef(double X) { return DblRef(X).High; }

// The value of a single machine word (8-bit characteristic).
inline double WordValue(TWord W) {
  const double V = std::ldexp(double(W & 0777777777), int((W >> 27) & 0377) - 128 - 27);
  return (W & Minus) ? -V : V;
}

// The value of a double-precision pair (the low word's fraction continues
// the high word's).
inline double PairValue(TWord High, TWord Low) {
  const double V = std::ldexp(double(High & 0777777777), int((High >> 27) & 0377) - 128 - 27) +
                   std::ldexp(double(Low & 0777777777), int((High >> 27) & 0377) - 128 - 54);
  return (High & Minus) ? -V : V;
}

// The accumulator: its sign and its field Q, P, 1-35.
struct TAcc {
  bool Minus;
  TWord Field;
  bool operator==(const TAcc&) const = default;
};

// The accumulator holding a word as CLA would load it.
inline TAcc Acc(TWord W) { return {(W & test::Minus) != 0, W & WD35Mask}; }

inline std::ostream& operator<<(std::ostream& OS, const TAcc& A) {
  return OS << (A.Minus ? "-" : "+") << std::oct << A.Field << std::dec;
}

// Runs single instructions placed at 0100, operands from 0200 on.
class FloatTest : public MachineTest {
 protected:
  static constexpr TAddr At = 0100;
  static constexpr TAddr Y = 0200;
  static constexpr TWord CellMark = 0123456;  // location 0 before the instruction
  static constexpr TWord SIMark = 0777777777777;

  void SetUp() override {
    MachineTest::SetUp();
    Place(0, {CellMark});
  }

  static void LoadRegs(TAcc AC, TWord MQ) {
    cpu::RegAC = AC.Field;
    cpu::SgnAC = AC.Minus;
    cpu::RegMQ = MQ;
    cpu::RegSI = SIMark;
  }

  // Fetches and executes the word at 0100 once, as the run loop's step does.
  static void Step(TWord Word) {
    Place(At, {Word});
    cpu::SetIC(At, TCNONE);
    cpu::ProcessCPU(Machine);
  }

  // The instruction ends with the unhandled-instruction error, a processor
  // check, and changes no register.
  static void ExpectUnhandled(TWord Word, const std::string& Mnemonic) {
    const TAcc Before = AC();
    const TWord MQ = cpu::RegMQ;
    try {
      Step(Word);
      ADD_FAILURE() << Mnemonic << " executed";
    } catch (const EEmulatorError& E) {
      EXPECT_EQ(std::string(E.what()).rfind("Unhandled instruction at addr 00100: " + Mnemonic + " - ", 0), 0u)
          << E.what();
    }
    EXPECT_TRUE(cpu::CPUCheck);
    EXPECT_EQ(AC(), Before);
    EXPECT_EQ(cpu::RegMQ, MQ);
    EXPECT_EQ(cpu::RegSI, SIMark);
  }

  static TAcc AC() { return {cpu::SgnAC, cpu::RegAC}; }

  // No trap taken: the sequence goes on, location 0 untouched.
  static void ExpectNoTrap() {
    EXPECT_EQ(cpu::InstCtr, At + 1);
    EXPECT_EQ(cpu::TranCode, TCNONE);
    EXPECT_EQ(core::GetCore(Machine, 0), CellMark);
  }

  // The floating-point trap: location 0 holds the return address and the
  // spill code, the program continues at location 8.
  static void ExpectTrap(int Code) {
    EXPECT_EQ(cpu::InstCtr, 8);
    EXPECT_EQ(cpu::TranCode, TCFPSP);
    EXPECT_EQ(core::GetCore(Machine, 0), (TWord(Code) << 18) | (At + 1)) << "spill code " << Code;
  }
};

}  // namespace orvix::test
