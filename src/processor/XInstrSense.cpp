// Indicator-register instructions, sense lights and sense switches. Every one
// of them is a test as far as the instruction counter is concerned: each ends
// with its skip (0 when it does not skip) applied as a test.
#include "channels/XInstrInpOut.h"
#include "channels/DevLST.h"
#include "channels/XChanDevs.h"
#include "base/Hooks.h"
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"

namespace orvix::cpu {

using core::GetCore;
using core::SetCore;

namespace {

// The AC field as indicator bits: P and 1-35, Q dropped.
inline TWord ACBits(const TProcessorState& P) { return P.RegAC & WD36Mask; }

// True when every 1 bit of Mask is on in the indicators.
inline bool AllOn(const TProcessorState& P, TWord Mask) { return (P.RegSI & Mask) == Mask; }
// True when no 1 bit of Mask is on in the indicators.
inline bool AllOff(const TProcessorState& P, TWord Mask) { return (P.RegSI & Mask) == 0; }

// The skip of IxSnsInd's subcode Sub (1 or 0); changes SI as the subcode says.
int IndicatorOp(TMachine& M, const TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TWord RM = P.StorReg & RtHAMask;  // the instruction's right half
  const TWord LM = RM << HalfShft;      // the same mask in the left half
  switch (IR.ExRef) {
    case 1:  // PAI
      P.SetSI(ACBits(P));
      return 0;
    case 2:  // PIA
      P.SetAS(P.RegSI, SA0);
      return 0;
    case 3:  // LDI
      P.SetSI(GetCore(M, P.AddrFld));
      return 0;
    case 4:  // STI
      SetCore(M, P.AddrFld, P.RegSI);
      return 0;
    case 5:  // OAI
      P.SetSI(P.RegSI | ACBits(P));
      return 0;
    case 6:  // OSI
      P.SetSI(P.RegSI | GetCore(M, P.AddrFld));
      return 0;
    case 7:  // SIL
      P.SetSI(P.RegSI | LM);
      return 0;
    case 8:  // SIR
      P.SetSI(P.RegSI | RM);
      return 0;
    case 9:  // RIA
      P.SetSI(P.RegSI & ~ACBits(P));
      return 0;
    case 10:  // RIS
      P.SetSI(P.RegSI & ~GetCore(M, P.AddrFld));
      return 0;
    case 11:  // RIL
      P.SetSI(P.RegSI & ~LM);
      return 0;
    case 12:  // RIR
      P.SetSI(P.RegSI & ~RM);
      return 0;
    case 13:  // IIA
      P.SetSI(P.RegSI ^ ACBits(P));
      return 0;
    case 14:  // IIS
      P.SetSI(P.RegSI ^ GetCore(M, P.AddrFld));
      return 0;
    case 15:  // IIL
      P.SetSI(P.RegSI ^ LM);
      return 0;
    case 16:  // IIR
      P.SetSI(P.RegSI ^ RM);
      return 0;
    case 17:  // LNT
      return AllOn(P, LM);
    case 18:  // RNT
      return AllOn(P, RM);
    case 19:  // LFT
      return AllOff(P, LM);
    case 20:  // RFT
      return AllOff(P, RM);
    default:
      itab::What(M, IR);
  }
}

// The skip of IxSensLS's subcode (1 or 0); works the lights and switches.
int SenseOp(TMachine& M, const TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const int Sub = IR.ExRef;
  if (Sub == 1) {  // SLF
    for (int N = 1; N <= 4; ++N) P.RegSL[N] = false;
    return 0;
  }
  if (Sub >= 11 && Sub <= 14) {  // SLN1-SLN4
    P.RegSL[Sub - 10] = true;
    return 0;
  }
  if (Sub >= 21 && Sub <= 26) {  // SWT1-SWT6
    const int N = Sub - 20;
    Hooks().SenseSwitchTested(N);  // the console flashes the switch
    return P.RegSS[N];
  }
  if (Sub >= 31 && Sub <= 34) {  // SLT1-SLT4
    const int N = Sub - 30;
    const bool On = P.RegSL[N];
    P.RegSL[N] = false;
    return On;
  }
  if (Sub == 51) {  // SPR: the printer's control panel takes the impulse
    if (auto* Lst = dynamic_cast<chan::TDevLST*>(M.Registry.ChannelUnit(IR.ChanID, chan::DT716)))
      Lst->SenseHub(static_cast<int>(P.AddrFld & 0777) - 0360);
    return 0;
  }
  if (Sub == 27 || Sub == 35 || Sub == 41) return 0;  // SWT7, SLT5, SPT
  // SPU sends its impulse to a hub of the punch's control panel, which has no
  // wiring here: with a punch on the channel it goes on to the next
  // instruction, as SPR does for the printer.
  if (Sub == 61 && M.Registry.ChannelUnit(IR.ChanID, chan::DT721)) return 0;
  itab::What(M, IR);  // SPU without a punch, and anything else
}

}  // namespace

void IxSnsInd(TMachine& M, TInstruction& IR) { ApplySkip(M, IndicatorOp(M, IR)); }

void IxSensLS(TMachine& M, TInstruction& IR) {
  // SPT, SPR and SPU select the printer or punch: they wait for its channel.
  chan::TChannelRegistry& R = M.Registry;
  if (IR.ExRef >= 41 && IR.ExRef <= 69 && IR.ChanID <= R.LastChan && R.Channels[IR.ChanID] &&
      chan::HeldByBusyChannel(M, *R.Channels[IR.ChanID], IR))
    return;
  ApplySkip(M, SenseOp(M, IR));
}

}  // namespace orvix::cpu
