// Control instructions, transfers, compares and skip tests.
#include "channels/CharCodes.h"
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"
#include "processor/XInstrTransfer.h"
#include "tracing/TraceLog.h"

namespace orvix::cpu {

using core::GetCore;
using core::SetCore;

void RecordTrapLocation() {
  if (TrapMode) SetCore(Machine, 0, (GetCore(Machine, 0) & NotAddrMask) | ((InstCtr - 1) & AddrMask));
}

void TakeTransfer(TAddr T) {
  if (T == NoTransfer) return;
  if (TrapMode)
    SetIC(1, TCTRAP);
  else
    SetIC(T, TCTRAN);
}

void ApplySkip(int S) { SetIC((InstCtr + S) & core::CoreWrap, TCTEST); }

TCompareResult Compare(bool SA, bool SB, TWord MA, TWord MB) {
  const TWord VA = SA ? -MA : MA;
  const TWord VB = SB ? -MB : MB;
  TCompareResult R;
  if (VA < VB)
    R = CRLT;
  else if (VA > VB)
    R = CRGT;
  else if (MA != 0 || SA == SB)
    R = CREQ;
  else
    R = SA ? CRLT : CRGT;
  if (trace::Recorded(Machine, trace::TIREG)) {
    static const char* const Rel[] = {"<", "=", ">"};
    trace::Trace(Machine, trace::TIREG, "      " + codes::IntToOct(SA ? MA | PBitMask : MA, 12) + " " +
                                   Rel[R] + " " + codes::IntToOct(SB ? MB | PBitMask : MB, 12));
  }
  return R;
}

void IxContrl(TMachine& M, TInstruction& IR) {
  switch (IR.ExRef) {
    case 1:  // NOP
      break;
    case 2:  // HPR
      Halt();
      break;
    case 3:  // XEC
      Xecute(AddrFld, true);
      break;
    case 4:  // ETM
      TrapMode = true;
      break;
    case 5:  // LTM
      TrapMode = false;
      break;
    case 6:  // TTR
      SetIC(AddrFld, TCTRAN);
      break;
    default:
      itab::What(M, IR);
  }
}

namespace {

// Turns the overflow indicator off, marking the change for the trace.
inline void ClearOverflow() {
  OvfInd = false;
  IndTrcFlg = true;
}

// The target of a transfer-family instruction, NoTransfer when it does not transfer.
TAddr TransferTarget(TMachine& M, const TInstruction& IR) {
  const TAddr Y = AddrFld;
  const TWord ACField = RegAC & WD37Mask;
  switch (IR.ExRef) {
    case 1:  // HTR: the counter holds Y while the machine waits for Start
      Halt();
      SetIC(Y, TCNONE);
      return NoTransfer;
    case 2:  // TRA
      return Y;
    case 3:  // TZE
      return ACField == 0 ? Y : NoTransfer;
    case 4:  // TNZ
      return ACField != 0 ? Y : NoTransfer;
    case 5:  // TPL
      return !SgnAC ? Y : NoTransfer;
    case 6:  // TMI
      return SgnAC ? Y : NoTransfer;
    case 7:  // TOV
      if (!OvfInd) return NoTransfer;
      ClearOverflow();
      return Y;
    case 8:  // TNO
      if (!OvfInd) return Y;
      ClearOverflow();
      return NoTransfer;
    case 9:  // TQP
      return (RegMQ & PBitMask) == 0 ? Y : NoTransfer;
    case 10:  // TQO
      if (FTrpMode || !MQOInd) return NoTransfer;
      MQOInd = false;
      IndTrcFlg = true;
      return Y;
    case 11:  // TLQ
      return Compare((RegMQ & PBitMask) != 0, SgnAC, RegMQ & WD35Mask, ACField) == CRLT ? Y : NoTransfer;
    case 12: {  // TSX
      const TAddr L = XECAddr != NoAddr ? XECAddr : InstCtr;
      SetXR(TagsFld, -(L - 1));
      return Y;
    }
    case 13:  // TXI, TXH, TXL, TIX, TNX
    case 14:
    case 15:
    case 16:
    case 17:
      return IndexTransfer(IR.ExRef, Y, TagsFld, DecrFld);
    case 18:  // TIO
      return (RegSI & ACField) == (ACField & WD36Mask) ? Y : NoTransfer;
    case 19:  // TIF
      return (RegSI & ACField) == 0 ? Y : NoTransfer;
    default:  // ESNT, LSNM
      itab::What(M, IR);
  }
}

}  // namespace

void IxTTMXfr(TMachine& M, TInstruction& IR) {
  RecordTrapLocation();
  TakeTransfer(TransferTarget(M, IR));
}

void IxCompar(TMachine& M, TInstruction& IR) {
  const TWord CY = GetCore(M, AddrFld);
  int S;
  switch (IR.ExRef) {
    case 1: {  // CAS
      TCompareResult R = Compare(SgnAC, (CY & PBitMask) != 0, RegAC & WD37Mask, CY & WD35Mask);
      S = R == CRGT ? 0 : R == CREQ ? 1 : 2;
      break;
    }
    case 2: {  // LAS
      const TWord L = RegAC & WD37Mask;
      S = L > CY ? 0 : L == CY ? 1 : 2;
      OvfInd = (RegAC & PBitMask) != 0;
      break;
    }
    default:
      itab::What(M, IR);
  }
  ApplySkip(S);
}

void IxTestSO(TMachine& M, TInstruction& IR) {
  const TWord CY = GetCore(M, AddrFld);
  bool Skip;
  switch (IR.ExRef) {
    case 1:  // PBT
      Skip = (RegAC & PBitMask) != 0;
      break;
    case 2:  // LBT
      Skip = (RegAC & LowBMask) != 0;
      break;
    case 3:  // DCT
      Skip = !DvcInd;
      DvcInd = false;
      break;
    case 4:  // ZET
      Skip = (CY & WD35Mask) == 0;
      break;
    case 5:  // NZT
      Skip = (CY & WD35Mask) != 0;
      break;
    case 6:  // ONT
      Skip = (RegSI & CY) == CY;
      break;
    case 7:  // OFT
      Skip = (RegSI & CY) == 0;
      break;
    default:
      itab::What(M, IR);
  }
  ApplySkip(Skip ? 1 : 0);
}

}  // namespace orvix::cpu
