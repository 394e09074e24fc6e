// Input/output instructions.
#include "channels/XInstrInpOut.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::chan {

using codes::IntToOct;
using core::GetCore;
using core::SetCore;

namespace {
// The number of the channel an instruction names (1 to 8).
int ChannelNumber(TMachine& M, const itab::TInstruction& I) {
  int CN = I.ChanID;
  if (CN == 0) CN = (M.Proc.AddrFld >> DAChShft) & 15;
  if (CN < 1 || CN > MaxChan)
    Error(M, "Invalid channel number: " + std::to_string(CN) + " used at addr " +
          IntToOct(M.Proc.PrevICtr, 5) + ": " + I.Mnemonic + " - " + I.Desc);
  return CN;
}
}  // namespace

TChannel& GetChannel(TMachine& M, const itab::TInstruction& I) {
  const int CN = ChannelNumber(M, I);
  if (!M.Registry.Channels[CN]) Error(M, "I/O instruction for for uninstalled Channel: " + ChToLetter(CN));
  return *M.Registry.Channels[CN];
}

bool HeldByBusyChannel(TMachine& M, const TChannel& Ch, TInstruction& IR) {
  if (!Ch.Active) return false;
  cpu::TProcessorState& P = M.Proc;
  P.SetIC(P.InstCtr - 1, TCNONE);
  // (Not past another channel's step: the next of any channel's events.)
  const int64_t Next = M.Registry.NextChannelEvent(P.Cycles);
  if (Next != INT64_MAX) P.Cycles = std::max(P.Cycles, Next);
  --P.InstCount;
  --M.Uses.Count[IR.Slot];
  return true;
}

void IxInpOut(TMachine& M, TInstruction& IR) {
  TChannel& Ch = GetChannel(M, IR);
  TDevice* D = M.Registry.GetDeviceRef(M.Proc.AddrFld, true);
  if (HeldByBusyChannel(M, Ch, IR)) return;
  if (IR.ExRef > 2) Ch.SelectWaiting = false;  // a select that no RCH followed ends
  switch (IR.ExRef) {
    case 1:  // RDS
    case 2:  // WRS
      Ch.SelectDevice(D, IR.ExRef == 2);
      M.Proc.TrapInhib = true;  // no trap before the instruction after a select
      break;
    case 3:  // BSR
      D->Operate(FCBSR);
      break;
    case 4:  // BSF
      D->Operate(FCBSF);
      break;
    case 5:  // WEF
      D->Operate(FCWEF);
      break;
    case 6:  // REW
      D->Operate(FCREW);
      break;
    case 8:  // SDN
      D->Operate(FCSDN);
      break;
    default:  // RUN
      itab::What(M, IR);
  }
}

void IxIOTran(TMachine& M, TInstruction& IR) {
  TChannel& Ch = GetChannel(M, IR);
  switch (IR.ExRef) {
    case 1:  // RDC
      Ch.StopChannel();
      Ch.ResetChannel();
      break;
    case 2:  // SCH
      SetCore(M, M.Proc.AddrFld, (TWord(Ch.ComdReg) << COpCShft) | (TWord(Ch.LocnReg & AddrMask) << DecrShft) |
                           (Ch.AddrReg & AddrMask));
      break;
    case 3:  // RCH: later than the unit allows after the select, an I/O check
      if (M.Registry.CurChanNum != Ch.ChanNum || (Ch.SelectWaiting && M.Proc.Cycles > Ch.RchBy)) {
        M.Proc.IOCInd = true;
        M.Proc.IndTrcFlg = true;
      }
      Ch.ResetRegisters();
      Ch.LoadChannelCommand(M.Proc.AddrFld);
      break;
    case 4:  // LCH: waits for the command in progress to end; too late, an I/O check
      if (Ch.Active) {
        M.Proc.ChanWait = true;
        M.Proc.ChWCAddr = M.Proc.AddrFld;
        M.Proc.ChWCChan = Ch.ChanNum;
      } else if (Ch.InOperation(M.Proc.Cycles)) {
        Ch.LoadChannelCommand(M.Proc.AddrFld);  // selected, no command yet: the first
      } else {
        M.Proc.IOCInd = true;
        M.Proc.IndTrcFlg = true;
      }
      break;
    default:
      Error(M, "Unimplemented I/O instruction: " + IR.Mnemonic);
  }
}

void IxChnXfr(TMachine& M, TInstruction& IR) {
  cpu::RecordTrapLocation(M);
  TAddr T = cpu::NoTransfer;
  TChannel* Named = M.Registry.Channels[ChannelNumber(M, IR)].get();
  if (!Named) {
    // A channel the machine does not have is never in operation and has no
    // indicator on (IBSYS's loader tests those of A to H on any machine).
    return cpu::TakeTransfer(M, IR.ExRef == 2 ? M.Proc.AddrFld : cpu::NoTransfer);
  }
  TChannel& Ch = *Named;
  switch (IR.ExRef) {
    case 1:  // TCO
      if (Ch.InOperation(M.Proc.Cycles)) T = M.Proc.AddrFld;
      break;
    case 2:  // TCN
      if (!Ch.InOperation(M.Proc.Cycles)) T = M.Proc.AddrFld;
      break;
    case 3:  // TRC
      if (Ch.TckInd) {
        Ch.TckInd = false;
        T = M.Proc.AddrFld;
      }
      break;
    case 4:  // TEF
      if (Ch.FEOFInd) {
        Ch.SetEOFInd(false);
        T = M.Proc.AddrFld;
      }
      break;
    default:
      Error(M, "Unimplemented I/O Program Transfer instruction: " + IR.Mnemonic);
  }
  // TCOA * and TCNA *: nothing changes until a channel does.
  if (T == M.Proc.PrevICtr && IR.ExRef <= 2) cpu::SkipIdleTurns(M, M.Registry.NextChannelEvent(M.Proc.Cycles));
  cpu::TakeTransfer(M, T);
}

void IxTestIO(TMachine& M, TInstruction& IR) {
  bool Skip = true;
  switch (IR.ExRef) {
    case 1: {  // BTT
      TChannel& Ch = GetChannel(M, IR);
      if (Ch.BotInd) {
        Ch.BotInd = false;
        Skip = false;
      }
      break;
    }
    case 2: {  // ETT
      TChannel& Ch = GetChannel(M, IR);
      if (Ch.EotInd) {
        Ch.EotInd = false;
        Skip = false;
      }
      break;
    }
    case 3:  // IOT
      if (M.Proc.IOCInd) {
        M.Proc.IOCInd = false;
        M.Proc.IndTrcFlg = true;
        Skip = false;
      }
      break;
    default:
      itab::What(M, IR);
  }
  M.Proc.SetIC(M.Proc.InstCtr + (Skip ? 1 : 0), TCTEST);
}

namespace {
// The letters of the installed channels whose flag is on.
template <typename F>
std::string ChannelLetters(const TChannelRegistry& R, F Flag) {
  std::string S;
  for (int CI = 1; CI <= R.LastChan; ++CI)
    if (Flag(*R.Channels[CI])) S += R.Channels[CI]->Letter();
  return S;
}
}  // namespace

void IxChTrap(TMachine& M, TInstruction& IR) {
  if (IR.ExRef != 1) {
    // RCT: the trap control back on, the enables kept; conditions that came
    // while it was off trap after the next instruction.
    for (int CI = 1; CI <= M.Registry.LastChan; ++CI) M.Registry.Channels[CI]->TrapCtrlInd = true;
    if (trace::Recorded(M, trace::TICCW)) trace::Trace(M, trace::TICCW, "Channel Traps restored");
    M.Proc.TrapInhib = true;
    return;
  }
  const TWord Y = GetCore(M, M.Proc.AddrFld) & TrapMask;
  for (int CI = 1; CI <= M.Registry.LastChan; ++CI) {
    TChannel& Ch = *M.Registry.Channels[CI];
    Ch.TrapCtrlInd = true;
    Ch.LchTrapEnab = (Y >> (CI - 1)) & 1;
    Ch.TckTrapEnab = (Y >> (18 + CI - 1)) & 1;
    Ch.EofTrapEnab = Ch.LchTrapEnab;
  }
  if (trace::Recorded(M, trace::TICCW))
    trace::Trace(M, trace::TICCW,
                 "[" + IntToOct(Y, 12) + "] " + "Channel Traps set to: CMD/EOF=" +
                     ChannelLetters(M.Registry, [](const TChannel& C) { return C.LchTrapEnab; }) +
                     " Tape Check=" + ChannelLetters(M.Registry, [](const TChannel& C) { return C.TckTrapEnab; }));
  M.Proc.TrapInhib = true;
}

}  // namespace orvix::chan
