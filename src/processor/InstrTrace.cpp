/*
 * Builds the processor's trace text in two halves around each instruction. The fetch step calls
 * ShowInstruction once the effective address is known, so its line shows the machine before
 * execution; the execute step calls DisplayEffects afterwards, which prints what the register
 * setters marked and then clears the marks.
 */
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

void ShowInstruction(TMachine& M) {
  TProcessorState& P = M.Proc;
  TInstrTraceText& T = M.TraceText;
  // A loop on one address reuses the text of its first turn, so later changes of index or operand
  // do not show in it.
  if (T.DispIPtr == P.PrevICtr) {
    ++T.DispCount;
    if (!P.AutoMode) Trace(M, trace::TIINS, T.DispStr);
    return;
  }
  // The count includes the first showing: three fetches in a row from one address give "repeated 3
  // times" when another address is fetched.
  if (T.DispCount > 1) {
    Trace(M, trace::TIINS, T.DispStr);
    Trace(M, trace::TIINS,
          "     Above instruction was repeated " + std::to_string(T.DispCount) + " times");
  }
  T.DispIPtr = P.PrevICtr;
  T.DispCount = 1;
  const itab::TInstruction& IR = *P.CurInst;
  std::string S = IntToOct(P.PrevICtr, 5) + " " + codes::InstOct(P.InstReg) + " " +
                  IntToOct(P.OAdrReg, 5) + " " + IR.Mnemonic + " " + IR.Desc;
  if (P.TagsFld != 0 && IR.IdxModEn) S += " (Tag=" + IntToOct(P.TagsFld, 1) + ")";
  Fill(S, "@@@@@", IntToOct(P.AddrFld, 5));
  // Tested first because Fill's argument is evaluated regardless, and core would be read for
  // instructions whose text shows no operand.
  if (S.find("%%%%%%%%%%%%") != std::string::npos)
    Fill(S, "%%%%%%%%%%%%", IntToOct(core::GetCore(M, P.AddrFld), 12));
  Fill(S, "$", IntToOct(P.TagsFld, 1));
  Fill(S, "!!!!!", IntToOct(P.DecrFld, 5));
  if (P.XECAddr != NoAddr) S = ">>>>> " + S;
  // The two differ when indirect addressing has put the indirect word in the storage register over
  // the fetched one.
  if (P.StorReg == P.OrigStorReg)
    S += " [" + IntToOct(P.StorReg, 12) + "]";
  else
    S += " [*" + IntToOct(P.OrigStorReg, 12) + " -> " + IntToOct(P.StorReg, 12) + "]";
  T.DispStr = S;
  Trace(M, trace::TIINS, T.DispStr);
}

void DisplayEffects(TMachine& M) {
  TProcessorState& P = M.Proc;
  if (P.RACTrcFlg) {
    Trace(M, trace::TIREG, std::string("AC=") + (P.SgnAC ? "S" : " ") + ((P.RegAC & QBitMask) ? "Q" : " ") +
                            IntToOct(P.RegAC, 12) + (P.OvfInd ? " OV=1" : " OV=0") + " " +
                            codes::WordDump(P.RegAC));
    // The AC line has already shown the overflow indicator, so no separate OV line follows.
    P.IndTrcFlg = false;
    P.RACTrcFlg = false;
  }
  if (P.RMQTrcFlg) {
    Trace(M, trace::TIREG, "MQ=  " + IntToOct(P.RegMQ, 12) + " " + codes::WordDump(P.RegMQ));
    P.RMQTrcFlg = false;
  }
  if (P.RXRTrcFlg) {
    Trace(M, trace::TIREG, "X" + IntToOct(P.TagsFld, 1) + "=" + IntToOct(P.GetXR(P.TagsFld), 5));
    P.RXRTrcFlg = false;
  }
  if (P.RSITrcFlg) {
    Trace(M, trace::TIREG, "SI=" + IntToOct(P.RegSI, 12));
    P.RSITrcFlg = false;
  }
  if (P.IndTrcFlg) {
    Trace(M, trace::TIREG, P.OvfInd ? "OV=1" : "OV=0");
    P.IndTrcFlg = false;
  }
  // A negative address means no storage word was marked.
  if (P.CorTrcAdr >= 0 && trace::Recorded(M, trace::TIMEM)) {
    TWord W = core::GetCore(M, P.CorTrcAdr);
    Trace(M, trace::TIMEM,
          "Core[" + IntToOct(P.CorTrcAdr, 5) + "]=" + IntToOct(W, 12) + " " + codes::WordDump(W));
  }
  P.RACTrcFlg = P.RMQTrcFlg = P.RXRTrcFlg = P.RSITrcFlg = P.IndTrcFlg = false;
  P.CorTrcAdr = -1;
}

}  // namespace orvix::cpu
