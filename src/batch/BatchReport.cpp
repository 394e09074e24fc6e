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
  // Digits is a minimum width: 8 with Digits = 5 gives 00010, but a longer value is not cut, so
  // registers wider than their field are masked by the caller.
  std::snprintf(Buf, sizeof Buf, "%0*llo", Digits, static_cast<unsigned long long>(V));
  return Buf;
}
std::string Bit(bool B) { return B ? "1" : "0"; }
}  // namespace

std::vector<std::string> StateLines(const TMachine& M) {
  const cpu::TProcessorState& P = M.Proc;
  std::vector<std::string> L;
  L.push_back("IC=" + Octal(P.InstCtr, 5));
  // The sign is held apart from the magnitude and is printed as a character in front. Thirteen
  // octal digits have room for 39 bits, the twelve used below for 36.
  L.push_back(std::string("AC=") + (P.SgnAC ? "-" : "+") + Octal(P.RegAC & WD37Mask, 13));
  L.push_back("MQ=" + Octal(P.RegMQ & WD36Mask, 12));
  L.push_back("SI=" + Octal(P.RegSI & WD36Mask, 12));
  for (int X = 1; X <= 7; ++X) L.push_back("XR" + std::to_string(X) + "=" + Octal(P.XegXR[X], 5));
  L.push_back("OVF=" + Bit(P.OvfInd));
  L.push_back("MQO=" + Bit(P.MQOInd));
  L.push_back("DVC=" + Bit(P.DvcInd));
  L.push_back("IOC=" + Bit(P.IOCInd));
  L.push_back("TRAP=" + Bit(P.TrapMode));
  // One line covers both processor and channel checks; it does not tell which occurred.
  L.push_back("CHECK=" + Bit(P.CPUCheck || M.Registry.ChnCheck));
  L.push_back("STOP=" + P.StopMesg);
  L.push_back("COUNT=" + std::to_string(P.InstCount));
  L.push_back("TIME=" + std::to_string(P.Cycles));
  return L;
}

std::vector<std::string> CoreLines(const TMachine& M, int32_t From, int32_t To) {
  std::vector<std::string> L;
  // Both ends are included: 64 to 66 gives lines for 00100, 00101 and 00102. With From above To
  // the list is empty.
  for (int32_t A = From; A <= To; ++A) L.push_back(Octal(A, 5) + "=" + Octal(core::GetCore(M, A), 12));
  return L;
}

}  // namespace orvix::batch
