/*
 * Runs one instruction case against the processor's global state: RunCase loads the case's before
 * state, places and executes its single word, then compares registers, indicators, the storage
 * word, the instruction counter and the stop state with what the case expects.
 */
#include "InstrCaseFixture.h"

#include "channels/CharCodes.h"
#include "processor/FCoreView.h"

namespace orvix::test {

using namespace orvix::cpu;

std::string InstrCaseTest::Oct(TWord W) { return codes::IntToOct(W, 13); }

void InstrCaseTest::Load(const TRegState& S) {
  SgnAC = S.Sgn;
  RegAC = S.AC;
  RegMQ = S.MQ;
  core::Core[CaseY] = S.Y;
  OvfInd = S.Ovf;
  DvcInd = S.Dvc;
  XegXR[1] = S.XR1;
  RACTrcFlg = RMQTrcFlg = RXRTrcFlg = RSITrcFlg = IndTrcFlg = false;
  CorTrcAdr = -1;
}

void InstrCaseTest::Step(TWord Word) {
  Place(CaseAt, {Word});
  // A stop left over from an earlier case would otherwise fail the checks of one that does not
  // stop.
  StopPend = false;
  StopMesg.clear();
  SetIC(CaseAt, TCNONE);
  ProcessCPU(Machine);
}

void InstrCaseTest::ExpectState(const TRegState& S) {
  EXPECT_EQ(SgnAC, S.Sgn) << "AC sign";
  EXPECT_EQ(Oct(RegAC), Oct(S.AC)) << "AC";
  EXPECT_EQ(Oct(RegMQ), Oct(S.MQ)) << "MQ";
  EXPECT_EQ(Oct(core::Core[CaseY]), Oct(S.Y)) << "C(Y)";
  EXPECT_EQ(OvfInd, S.Ovf) << "overflow indicator";
  EXPECT_EQ(DvcInd, S.Dvc) << "divide check indicator";
  EXPECT_EQ(Oct(XegXR[1]), Oct(S.XR1)) << "index register 1";
}

void InstrCaseTest::RunCase(const TInstrCase& C) {
  SCOPED_TRACE(C.Name);
  Load(C.Before);
  Step(C.Word);
  ExpectState(C.After);
  EXPECT_EQ(TranCode, C.TC) << "TranCode";
  EXPECT_EQ(Oct(InstCtr), Oct(C.NextIC)) << "IC";
  // An empty Stop, recognised by its zero first character, means no message and no pending stop.
  EXPECT_EQ(StopMesg, *C.Stop ? std::string("Stopped - ") + C.Stop : "") << "stop";
  EXPECT_EQ(StopPend, *C.Stop != 0) << "stop pending";
}

}  // namespace orvix::test
