// What the batch runner prints about the machine at the end of a run.
#include <cstdio>

#include "channels/XChanDevs.h"
#include "batch/BatchRunner.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"

namespace orvix::batch {

namespace {
std::string Octal(int64_t V, int Digits) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%0*llo", Digits, static_cast<unsigned long long>(V));
  return Buf;
}
std::string Bit(bool B) { return B ? "1" : "0"; }
}  // namespace

std::vector<std::string> StateLines() {
  using namespace cpu;
  std::vector<std::string> L;
  L.push_back("IC=" + Octal(InstCtr, 5));
  L.push_back(std::string("AC=") + (SgnAC ? "-" : "+") + Octal(RegAC & WD37Mask, 13));
  L.push_back("MQ=" + Octal(RegMQ & WD36Mask, 12));
  L.push_back("SI=" + Octal(RegSI & WD36Mask, 12));
  for (int X = 1; X <= 7; ++X) L.push_back("XR" + std::to_string(X) + "=" + Octal(XegXR[X], 5));
  L.push_back("OVF=" + Bit(OvfInd));
  L.push_back("MQO=" + Bit(MQOInd));
  L.push_back("DVC=" + Bit(DvcInd));
  L.push_back("IOC=" + Bit(IOCInd));
  L.push_back("TRAP=" + Bit(TrapMode));
  L.push_back("CHECK=" + Bit(CPUCheck || chan::ChnCheck));
  L.push_back("STOP=" + StopMesg);
  L.push_back("COUNT=" + std::to_string(InstCount));
  L.push_back("TIME=" + std::to_string(Cycles));
  return L;
}

std::vector<std::string> CoreLines(int32_t From, int32_t To) {
  std::vector<std::string> L;
  for (int32_t A = From; A <= To; ++A) L.push_back(Octal(A, 5) + "=" + Octal(core::GetCore(Machine, A), 12));
  return L;
}

}  // namespace orvix::batch
