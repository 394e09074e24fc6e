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
using cpu::AddrFld;
using cpu::InstCtr;
using cpu::SetIC;

namespace {
// The number of the channel an instruction names (1 to 8).
int ChannelNumber(const itab::TInstruction& I) {
  int CN = I.ChanID;
  if (CN == 0) CN = (AddrFld >> DAChShft) & 15;
  if (CN < 1 || CN > MaxChan)
    Error(Machine, "Invalid channel number: " + std::to_string(CN) + " used at addr " +
          IntToOct(cpu::PrevICtr, 5) + ": " + I.Mnemonic + " - " + I.Desc);
  return CN;
}
}  // namespace

TChannel& GetChannel(const itab::TInstruction& I) {
  const int CN = ChannelNumber(I);
  if (!Channels[CN]) Error(Machine, "I/O instruction for for uninstalled Channel: " + ChToLetter(CN));
  return *Channels[CN];
}

bool HeldByBusyChannel(const TChannel& Ch, TInstruction& IR) {
  if (!Ch.Active) return false;
  SetIC(InstCtr - 1, TCNONE);
  // (Not past another channel's step: the next of any channel's events.)
  const int64_t Next = NextChannelEvent();
  if (Next != INT64_MAX) cpu::Cycles = std::max(cpu::Cycles, Next);
  --cpu::InstCount;
  --itab::UseCount(IR);
  return true;
}

void IxInpOut(TMachine& M, TInstruction& IR) {
  TChannel& Ch = GetChannel(IR);
  TDevice* D = GetDeviceRef(AddrFld, true);
  if (HeldByBusyChannel(Ch, IR)) return;
  if (IR.ExRef > 2) Ch.SelectWaiting = false;  // a select that no RCH followed ends
  switch (IR.ExRef) {
    case 1:  // RDS
    case 2:  // WRS
      Ch.SelectDevice(D, IR.ExRef == 2);
      cpu::TrapInhib = true;  // no trap before the instruction after a select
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
  TChannel& Ch = GetChannel(IR);
  switch (IR.ExRef) {
    case 1:  // RDC
      Ch.StopChannel();
      Ch.ResetChannel();
      break;
    case 2:  // SCH
      SetCore(M, AddrFld, (TWord(Ch.ComdReg) << COpCShft) | (TWord(Ch.LocnReg & AddrMask) << DecrShft) |
                           (Ch.AddrReg & AddrMask));
      break;
    case 3:  // RCH: later than the unit allows after the select, an I/O check
      if (CurChanNum != Ch.ChanNum || (Ch.SelectWaiting && cpu::Cycles > Ch.RchBy)) {
        cpu::IOCInd = true;
        cpu::IndTrcFlg = true;
      }
      Ch.ResetRegisters();
      Ch.LoadChannelCommand(AddrFld);
      break;
    case 4:  // LCH: waits for the command in progress to end; too late, an I/O check
      if (Ch.Active) {
        cpu::ChanWait = true;
        cpu::ChWCAddr = AddrFld;
        cpu::ChWCChan = Ch.ChanNum;
      } else if (Ch.InOperation(cpu::Cycles)) {
        Ch.LoadChannelCommand(AddrFld);  // selected, no command yet: the first
      } else {
        cpu::IOCInd = true;
        cpu::IndTrcFlg = true;
      }
      break;
    default:
      Error(M, "Unimplemented I/O instruction: " + IR.Mnemonic);
  }
}

void IxChnXfr(TMachine& M, TInstruction& IR) {
  cpu::RecordTrapLocation(M);
  TAddr T = cpu::NoTransfer;
  TChannel* Named = Channels[ChannelNumber(IR)].get();
  if (!Named) {
    // A channel the machine does not have is never in operation and has no
    // indicator on (IBSYS's loader tests those of A to H on any machine).
    return cpu::TakeTransfer(M, IR.ExRef == 2 ? AddrFld : cpu::NoTransfer);
  }
  TChannel& Ch = *Named;
  switch (IR.ExRef) {
    case 1:  // TCO
      if (Ch.InOperation(cpu::Cycles)) T = AddrFld;
      break;
    case 2:  // TCN
      if (!Ch.InOperation(cpu::Cycles)) T = AddrFld;
      break;
    case 3:  // TRC
      if (Ch.TckInd) {
        Ch.TckInd = false;
        T = AddrFld;
      }
      break;
    case 4:  // TEF
      if (Ch.FEOFInd) {
        Ch.SetEOFInd(false);
        T = AddrFld;
      }
      break;
    default:
      Error(M, "Unimplemented I/O Program Transfer instruction: " + IR.Mnemonic);
  }
  // TCOA * and TCNA *: nothing changes until a channel does.
  if (T == cpu::PrevICtr && IR.ExRef <= 2) cpu::SkipIdleTurns(M, M.Registry.NextChannelEvent(M.Proc.Cycles));
  cpu::TakeTransfer(M, T);
}

void IxTestIO(TMachine& M, TInstruction& IR) {
  bool Skip = true;
  switch (IR.ExRef) {
    case 1: {  // BTT
      TChannel& Ch = GetChannel(IR);
      if (Ch.BotInd) {
        Ch.BotInd = false;
        Skip = false;
      }
      break;
    }
    case 2: {  // ETT
      TChannel& Ch = GetChannel(IR);
      if (Ch.EotInd) {
        Ch.EotInd = false;
        Skip = false;
      }
      break;
    }
    case 3:  // IOT
      if (cpu::IOCInd) {
        cpu::IOCInd = false;
        cpu::IndTrcFlg = true;
        Skip = false;
      }
      break;
    default:
      itab::What(M, IR);
  }
  SetIC(InstCtr + (Skip ? 1 : 0), TCTEST);
}

namespace {
// The letters of the installed channels whose flag is on.
template <typename F>
std::string ChannelLetters(F Flag) {
  std::string S;
  for (int CI = 1; CI <= LastChan; ++CI)
    if (Flag(*Channels[CI])) S += Channels[CI]->Letter();
  return S;
}
}  // namespace

void IxChTrap(TMachine& M, TInstruction& IR) {
  if (IR.ExRef != 1) {
    // RCT: the trap control back on, the enables kept; conditions that came
    // while it was off trap after the next instruction.
    for (int CI = 1; CI <= LastChan; ++CI) Channels[CI]->TrapCtrlInd = true;
    if (trace::Recorded(M, trace::TICCW)) trace::Trace(M, trace::TICCW, "Channel Traps restored");
    cpu::TrapInhib = true;
    return;
  }
  const TWord Y = GetCore(M, AddrFld) & TrapMask;
  for (int CI = 1; CI <= LastChan; ++CI) {
    TChannel& Ch = *Channels[CI];
    Ch.TrapCtrlInd = true;
    Ch.LchTrapEnab = (Y >> (CI - 1)) & 1;
    Ch.TckTrapEnab = (Y >> (18 + CI - 1)) & 1;
    Ch.EofTrapEnab = Ch.LchTrapEnab;
  }
  if (trace::Recorded(M, trace::TICCW))
    trace::Trace(M, trace::TICCW,
                 "[" + IntToOct(Y, 12) + "] " + "Channel Traps set to: CMD/EOF=" +
                     ChannelLetters([](const TChannel& C) { return C.LchTrapEnab; }) +
                     " Tape Check=" + ChannelLetters([](const TChannel& C) { return C.TckTrapEnab; }));
  cpu::TrapInhib = true;
}

}  // namespace orvix::chan
