/*
 * Runs tables of instruction cases and compares registers, indicators, modes and all of core, not
 * just what a case is about. For each case RunCases rebuilds the machine, applies the Before
 * state, stores the program, copies core and executes the given number of steps. The real and the
 * wanted state then go through the same Describe, so a stray store appears as a differing line of
 * text. ExpectCheck covers programs that must end in a processor check instead.
 */
#include "InstrCaseTable.h"

#include "channels/CharCodes.h"
#include "tracing/Errors.h"
#include "session/MachineSetup.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace orvix::test {

using codes::IntToOct;

namespace {

const char* TranCodeName(TTranCode TC) {
  // Indexed by the code's value, so the order must follow TTranCode.
  static const char* const Names[] = {"TCNONE", "TCFPSP", "TCTRAP", "TCTRAN", "TCTEST"};
  return Names[TC];
}

std::string Bits(const bool* B, int From, int To) {
  std::string S;
  for (int I = From; I <= To; ++I) S += B[I] ? '1' : '0';
  return S;
}

// One line per register group, then one line per nonzero word of core.
std::string Describe(const TCpuState& S, TAddr IC, TTranCode TC, const TWord* CoreImage) {
  std::string T = "IC=" + IntToOct(IC, 6) + " " + TranCodeName(TC) + "\n";
  T += std::string("AC=") + (S.Minus ? "-" : "+") + IntToOct(S.AC, 13) + " MQ=" + IntToOct(S.MQ, 12) +
       " SI=" + IntToOct(S.SI, 12) + "\nXR=";
  for (int I = 1; I <= 7; ++I) T += IntToOct(S.XR[I], 5) + (I < 7 ? "," : "\n");
  T += std::string("OV=") + (S.Ovf ? "1" : "0") + " MQO=" + (S.MQO ? "1" : "0") +
       " DVC=" + (S.Dvc ? "1" : "0") + " SL=" + Bits(S.SL.data(), 1, 4) +
       " SS=" + Bits(S.SS.data(), 1, 6) + "\nMTAG=" + (S.MTag ? "1" : "0") +
       " FTRP=" + (S.FTrp ? "1" : "0") + " TRAP=" + (S.Trap ? "1" : "0") +
       " STOP='" + S.Stop + "'\n";
  // Leaving out zero words loses nothing: a word wrongly cleared still shows, because its line is
  // missing from one side.
  for (TAddr A = 0; A < MaxCore; ++A)
    if (CoreImage[A] != 0) T += "Core[" + IntToOct(A, 5) + "]=" + IntToOct(CoreImage[A], 12) + "\n";
  return T;
}

}  // namespace

void InstrCaseTest::Apply(const TCpuState& S) {
  using namespace cpu;
  RegAC = S.AC;
  SgnAC = S.Minus;
  RegMQ = S.MQ;
  RegSI = S.SI;
  for (int I = 1; I <= 7; ++I) XegXR[I] = S.XR[I];
  OvfInd = S.Ovf;
  MQOInd = S.MQO;
  DvcInd = S.Dvc;
  for (int I = 1; I <= 4; ++I) RegSL[I] = S.SL[I];
  for (int I = 1; I <= 6; ++I) RegSS[I] = S.SS[I];
  MTagMode = S.MTag;
  FTrpMode = S.FTrp;
  TrapMode = S.Trap;
  StopMesg = S.Stop;
  // Writes the listed words only, so the rest of core stays as the caller set it up.
  for (const auto& [A, W] : S.Core) core::Core[A] = W & WD36Mask;
}

std::string InstrCaseTest::Observed() {
  using namespace cpu;
  TCpuState S;
  S.AC = RegAC;
  S.Minus = SgnAC;
  S.MQ = RegMQ;
  S.SI = RegSI;
  for (int I = 1; I <= 7; ++I) S.XR[I] = XegXR[I];
  S.Ovf = OvfInd;
  S.MQO = MQOInd;
  S.Dvc = DvcInd;
  for (int I = 1; I <= 4; ++I) S.SL[I] = RegSL[I];
  for (int I = 1; I <= 6; ++I) S.SS[I] = RegSS[I];
  S.MTag = MTagMode;
  S.FTrp = FTrpMode;
  S.Trap = TrapMode;
  S.Stop = StopMesg;
  return Describe(S, InstCtr, TranCode, core::Core);
}

std::string InstrCaseTest::Expected(const TCpuState& S, TAddr IC, TTranCode TC,
                                    const std::vector<TWord>& CoreImage) {
  std::vector<TWord> Image = CoreImage;
  // S.Core still carries the words of Before, which are laid over the image again, so Before must
  // not give a program address a different word.
  for (const auto& [A, W] : S.Core) Image[A] = W & WD36Mask;
  return Describe(S, IC, TC, Image.data());
}

void InstrCaseTest::RunCases(const std::vector<TInstrCase>& Cases) {
  for (const TInstrCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    BuildMachine(Machine, Views);
    TestHooks = TTestHooks();
    Apply(C.Before);
    TAddr At = C.At;
    for (TWord W : C.Words) core::Core[At++] = W & WD36Mask;
    // Taken once the program is in place and before it runs, so a changed word the case does not
    // declare differs from this copy.
    const std::vector<TWord> Image(core::Core, core::Core + MaxCore);
    cpu::SetIC(C.At, Untouched);
    try {
      for (int I = 0; I < C.Steps; ++I) cpu::ProcessCPU(Machine);
    } catch (const std::exception& E) {
      ADD_FAILURE() << "processor check: " << E.what();
      // The state is not compared after an exception; the next case starts from a rebuilt machine.
      continue;
    }
    TCpuState Want = C.Before;
    if (C.After) C.After(Want);
    EXPECT_EQ(Observed(), Expected(Want, C.IC, C.TC, Image));
    // XECAddr is not part of the compared text, so it needs its own check.
    EXPECT_EQ(cpu::XECAddr, NoAddr);
  }
}

void InstrCaseTest::ExpectCheck(const std::vector<TWord>& Words, const std::string& Msg) {
  SCOPED_TRACE(Msg);
  BuildMachine(Machine, Views);
  TAddr At = 0100;
  for (TWord W : Words) core::Core[At++] = W & WD36Mask;
  try {
    RunFrom(0100);
    ADD_FAILURE() << "the run ended without a processor check";
  } catch (const EEmulatorError& E) {
    // The message must match in full, not just by its beginning.
    EXPECT_EQ(std::string(E.what()), Msg);
  }
  EXPECT_TRUE(cpu::CPUCheck);
  EXPECT_FALSE(cpu::CPURunning);
}

}  // namespace orvix::test
