#include "processor/InstrTrace.h"

#include "channels/CharCodes.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::cpu {

using codes::IntToOct;
using trace::Trace;

namespace {
// Replaces the first occurrence of Marker in S.
void Fill(std::string& S, const std::string& Marker, const std::string& Value) {
  auto P = S.find(Marker);
  if (P != std::string::npos) S.replace(P, Marker.size(), Value);
}
}  // namespace

void ShowInstruction() {
  if (DispIPtr == PrevICtr) {
    ++DispCount;
    if (!AutoMode) Trace(Machine, trace::TIINS, DispStr);
    return;
  }
  if (DispCount > 1) {
    Trace(Machine, trace::TIINS, DispStr);
    Trace(Machine, trace::TIINS,
          "     Above instruction was repeated " + std::to_string(DispCount) + " times");
  }
  DispIPtr = PrevICtr;
  DispCount = 1;
  const itab::TInstruction& IR = *CurInst;
  std::string S = IntToOct(PrevICtr, 5) + " " + codes::InstOct(InstReg) + " " +
                  IntToOct(OAdrReg, 5) + " " + IR.Mnemonic + " " + IR.Desc;
  if (TagsFld != 0 && IR.IdxModEn) S += " (Tag=" + IntToOct(TagsFld, 1) + ")";
  Fill(S, "@@@@@", IntToOct(AddrFld, 5));
  if (S.find("%%%%%%%%%%%%") != std::string::npos)
    Fill(S, "%%%%%%%%%%%%", IntToOct(core::GetCore(Machine, AddrFld), 12));
  Fill(S, "$", IntToOct(TagsFld, 1));
  Fill(S, "!!!!!", IntToOct(DecrFld, 5));
  if (XECAddr != NoAddr) S = ">>>>> " + S;
  if (StorReg == OrigStorReg)
    S += " [" + IntToOct(StorReg, 12) + "]";
  else
    S += " [*" + IntToOct(OrigStorReg, 12) + " -> " + IntToOct(StorReg, 12) + "]";
  DispStr = S;
  Trace(Machine, trace::TIINS, DispStr);
}

void DisplayEffects() {
  if (RACTrcFlg) {
    Trace(Machine, trace::TIREG, std::string("AC=") + (SgnAC ? "S" : " ") + ((RegAC & QBitMask) ? "Q" : " ") +
                            IntToOct(RegAC, 12) + (OvfInd ? " OV=1" : " OV=0") + " " +
                            codes::WordDump(RegAC));
    IndTrcFlg = false;
    RACTrcFlg = false;
  }
  if (RMQTrcFlg) {
    Trace(Machine, trace::TIREG, "MQ=  " + IntToOct(RegMQ, 12) + " " + codes::WordDump(RegMQ));
    RMQTrcFlg = false;
  }
  if (RXRTrcFlg) {
    Trace(Machine, trace::TIREG, "X" + IntToOct(TagsFld, 1) + "=" + IntToOct(GetXR(TagsFld), 5));
    RXRTrcFlg = false;
  }
  if (RSITrcFlg) {
    Trace(Machine, trace::TIREG, "SI=" + IntToOct(RegSI, 12));
    RSITrcFlg = false;
  }
  if (IndTrcFlg) {
    Trace(Machine, trace::TIREG, OvfInd ? "OV=1" : "OV=0");
    IndTrcFlg = false;
  }
  if (CorTrcAdr >= 0 && trace::Recorded(Machine, trace::TIMEM)) {
    TWord W = core::GetCore(Machine, CorTrcAdr);
    Trace(Machine, trace::TIMEM,
          "Core[" + IntToOct(CorTrcAdr, 5) + "]=" + IntToOct(W, 12) + " " + codes::WordDump(W));
  }
  RACTrcFlg = RMQTrcFlg = RXRTrcFlg = RSITrcFlg = IndTrcFlg = false;
  CorTrcAdr = -1;
}

}  // namespace orvix::cpu
