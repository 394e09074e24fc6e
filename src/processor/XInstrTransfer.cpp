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

// Under trapping, replaces just the address part of core word 0 with the location of the
// instruction now running. InstCtr has already moved on, hence the 1 taken off: with the counter
// at 101 the word receives 100.
void RecordTrapLocation(TMachine& M) {
  if (M.Proc.TrapMode) SetCore(M, 0, (GetCore(M, 0) & NotAddrMask) | ((M.Proc.InstCtr - 1) & AddrMask));
}

// In trap mode a transfer that is taken goes to location 1 whatever T is. NoTransfer must be
// tested first, or untaken transfers would trap as well.
void TakeTransfer(TMachine& M, TAddr T) {
  if (T == NoTransfer) return;
  if (M.Proc.TrapMode)
    M.Proc.SetIC(1, TCTRAP);
  else
    M.Proc.SetIC(T, TCTRAN);
}

// InstCtr already points past the test, so an S of 0 runs the next instruction and an S of 1
// leaves out one; the mask wraps the sum at the end of core.
void ApplySkip(TMachine& M, int S) { M.Proc.SetIC((M.Proc.InstCtr + S) & M.Storage.CoreWrap, TCTEST); }

// Orders sign-and-magnitude numbers by value, then separates the zeros, which negation cannot:
// with both magnitudes 0 and SA minus against SB plus, VA equals VB, yet the result is CRLT, so
// minus zero ranks below plus zero.
TCompareResult Compare(TMachine& M, bool SA, bool SB, TWord MA, TWord MB) {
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
  if (trace::Recorded(M, trace::TIREG)) {
    static const char* const Rel[] = {"<", "=", ">"};
    trace::Trace(M, trace::TIREG, "      " + codes::IntToOct(SA ? MA | PBitMask : MA, 12) + " " +
                                   Rel[R] + " " + codes::IntToOct(SB ? MB | PBitMask : MB, 12));
  }
  return R;
}

void IxContrl(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  switch (IR.ExRef) {
    case 1:  // NOP
      break;
    case 2:  // HPR
      Halt(M);
      break;
    case 3:  // XEC
      Xecute(M, P.AddrFld, true);
      break;
    case 4:  // ETM
      P.TrapMode = true;
      break;
    case 5:  // LTM
      P.TrapMode = false;
      break;
    case 6:  // TTR
      // Goes straight to SetIC, so trap mode does not divert it as TakeTransfer would.
      P.SetIC(P.AddrFld, TCTRAN);
      break;
    default:
      itab::What(M, IR);
  }
}

namespace {

// Turns the overflow indicator off, marking the change for the trace.
inline void ClearOverflow(TProcessorState& P) {
  P.OvfInd = false;
  P.IndTrcFlg = true;
}

// The target of a transfer-family instruction, NoTransfer when it does not transfer.
TAddr TransferTarget(TMachine& M, const TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TAddr Y = P.AddrFld;
  const TWord ACField = P.RegAC & WD37Mask;
  switch (IR.ExRef) {
    case 1:  // HTR: the counter holds Y while the machine waits for Start
      Halt(M);
      P.SetIC(Y, TCNONE);
      // Returning NoTransfer keeps TakeTransfer from touching the counter, so Y stands even in
      // trap mode.
      return NoTransfer;
    case 2:  // TRA
      return Y;
    case 3:  // TZE
      return ACField == 0 ? Y : NoTransfer;
    case 4:  // TNZ
      return ACField != 0 ? Y : NoTransfer;
    case 5:  // TPL
      return !P.SgnAC ? Y : NoTransfer;
    case 6:  // TMI
      return P.SgnAC ? Y : NoTransfer;
    case 7:  // TOV
      if (!P.OvfInd) return NoTransfer;
      ClearOverflow(P);
      return Y;
    case 8:  // TNO
      if (!P.OvfInd) return Y;
      ClearOverflow(P);
      return NoTransfer;
    case 9:  // TQP
      return (P.RegMQ & PBitMask) == 0 ? Y : NoTransfer;
    case 10:  // TQO
      if (P.FTrpMode || !P.MQOInd) return NoTransfer;
      P.MQOInd = false;
      P.IndTrcFlg = true;
      return Y;
    case 11:  // TLQ
      return Compare(M, (P.RegMQ & PBitMask) != 0, P.SgnAC, P.RegMQ & WD35Mask, ACField) == CRLT ? Y : NoTransfer;
    case 12: {  // TSX
      // XECAddr, when set, replaces the counter as the base; the register takes the negative of
      // one less, -100 for an L of 101.
      const TAddr L = P.XECAddr != NoAddr ? P.XECAddr : P.InstCtr;
      P.SetXR(P.TagsFld, -(L - 1));
      return Y;
    }
    case 13:  // TXI, TXH, TXL, TIX, TNX
    case 14:
    case 15:
    case 16:
    case 17:
      return IndexTransfer(P, IR.ExRef, Y, P.TagsFld, P.DecrFld);
    case 18:  // TIO
      return (P.RegSI & ACField) == (ACField & WD36Mask) ? Y : NoTransfer;
    case 19:  // TIF
      return (P.RegSI & ACField) == 0 ? Y : NoTransfer;
    default:  // ESNT, LSNM
      itab::What(M, IR);
  }
}

}  // namespace

void IxTTMXfr(TMachine& M, TInstruction& IR) {
  // Comes first because HTR changes InstCtr while its target is worked out; it also happens when
  // no transfer follows.
  RecordTrapLocation(M);
  TakeTransfer(M, TransferTarget(M, IR));
}

void IxCompar(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TWord CY = GetCore(M, P.AddrFld);
  int S;
  switch (IR.ExRef) {
    case 1: {  // CAS
      // P and Q count in the AC's magnitude, so a plus AC with P on is greater than any storage
      // word.
      TCompareResult R = Compare(M, P.SgnAC, (CY & PBitMask) != 0, P.RegAC & WD37Mask, CY & WD35Mask);
      S = R == CRGT ? 0 : R == CREQ ? 1 : 2;
      break;
    }
    case 2: {  // LAS
      const TWord L = P.RegAC & WD37Mask;
      S = L > CY ? 0 : L == CY ? 1 : 2;
      P.OvfInd = (P.RegAC & PBitMask) != 0;
      break;
    }
    default:
      itab::What(M, IR);
  }
  ApplySkip(M, S);
}

void IxTestSO(TMachine& M, TInstruction& IR) {
  TProcessorState& P = M.Proc;
  const TWord CY = GetCore(M, P.AddrFld);
  bool Skip;
  switch (IR.ExRef) {
    case 1:  // PBT
      Skip = (P.RegAC & PBitMask) != 0;
      break;
    case 2:  // LBT
      Skip = (P.RegAC & LowBMask) != 0;
      break;
    case 3:  // DCT
      Skip = !P.DvcInd;
      P.DvcInd = false;
      break;
    case 4:  // ZET
      Skip = (CY & WD35Mask) == 0;
      break;
    case 5:  // NZT
      Skip = (CY & WD35Mask) != 0;
      break;
    case 6:  // ONT
      // A CY of 0 selects no indicator and skips here and under OFT. With RegSI 6, a CY of 4 skips
      // and a CY of 5 does not.
      Skip = (P.RegSI & CY) == CY;
      break;
    case 7:  // OFT
      Skip = (P.RegSI & CY) == 0;
      break;
    default:
      itab::What(M, IR);
  }
  ApplySkip(M, Skip ? 1 : 0);
}

}  // namespace orvix::cpu
