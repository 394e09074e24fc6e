#include "processor/XCPU.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "channels/CharCodes.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "base/Hooks.h"
#include "base/Host.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/FastRun.h"
#include "processor/InstrTrace.h"
#include "tracing/TraceLog.h"

namespace orvix::cpu {

using trace::Recorded;

void CPUSetOptions(TMachine& M) {
  TProcessorState& P = M.Proc;
  if (P.CPUType != 704 && P.CPUType != 709 && P.CPUType != 7090 && P.CPUType != 7094) P.CPUType = 7094;
  const bool Is704 = P.CPUType == 704;
  P.MTagMode = P.CPUType == 709 || P.CPUType == 7090;
  P.TrapMode = false;
  P.FTrpMode = !Is704;
  P.STrpMode = P.CTrpMode = P.SNulMode = Is704;
}

void CPUReset(TMachine& M) {
  TProcessorState& P = M.Proc;
  trace::ClearTrace(M.Log);
  P.CPUCheck = false;
  P.SetIC(0, TCNONE);
  P.PrevICtr = NoAddr;
  P.StorReg = 0;
  P.InstReg = 0;
  P.AddrFld = 0;
  P.SetAS(0, SA0);
  P.RegMQ = 0;
  for (auto& X : P.XegXR) X = 0;
  for (auto& L : P.RegSL) L = false;
  CPUSetOptions(M);
  P.OvfInd = P.DvcInd = P.IOCInd = false;
  P.InstCount = 0;
  P.Cycles = 0;
  P.SWTFCount = 0;
  M.TraceText.DispCount = 0;
  P.RACTrcFlg = P.RMQTrcFlg = P.RXRTrcFlg = P.RSITrcFlg = P.IndTrcFlg = false;
  P.CorTrcAdr = -1;
  P.XECAddr = NoAddr;
  M.Stops.FetchStopCtr = 0;
  M.Stops.FetchStoppedAt = -1;
  P.KeysReg = 0;
}

namespace {

// The refresh test "Ctr mod TrueFact = 0" without a division on every pass:
// for a 16-bit Ctr, Ctr * M <= M - 1 (mod 2^64) exactly when TrueFact divides
// Ctr, with M = floor((2^64 - 1) / TrueFact) + 1 (0 for a factor of 1, which
// makes every pass a refresh). A factor of 0 counts as 1.
inline bool CadenceHit(TProcessorState& P, uint16_t Ctr) {
  if (P.TrueFact != P.CadenceTF) [[unlikely]] {
    P.CadenceTF = P.TrueFact;
    P.CadenceM = UINT64_MAX / (P.TrueFact ? P.TrueFact : 1) + 1;
  }
  return uint64_t(Ctr) * P.CadenceM <= P.CadenceM - 1;
}

// Lets the interface breathe and refreshes the console at the cadence points.
inline void Breathe(TProcessorState& P, uint16_t Ctr) {
  if (CadenceHit(P, Ctr)) {
    if (Ctr % 100 == 0) Host().ProcessMessages();
    Hooks().UpdateDisplays();
  }
}

}  // namespace

// The steps of the cycle are written once, inlined into the run loop and
// into the out-of-line calls below.
#define ORVIX_HOT [[gnu::always_inline]] inline

namespace {

ORVIX_HOT void FetchStep(TMachine& M) {
  TProcessorState& P = M.Proc;
  if (M.Stops.FetchStopAddr == P.InstCtr) [[unlikely]] {
    ++M.Stops.FetchStopCtr;
    if (M.Stops.FetchStopTrace && M.Stops.FetchStopCtr >= M.Stops.FetchStopCount) Hooks().SetTraceOn();
  }
  if (M.Storage.PlotDisp) [[unlikely]] Hooks().PlotFetch(P.InstCtr);
  P.PrevICtr = P.InstCtr;
  P.StorReg = core::GetCore(M, P.InstCtr);
  P.OrigStorReg = P.StorReg;
  P.InstReg = OpPart(P.StorReg);
  P.FlagReg = FlagPart(P.StorReg);
  P.TagsFld = TagPart(P.StorReg);
  P.DecrFld = DecrPart(P.StorReg);
  P.AddrFld = AddrPart(P.StorReg);
  P.OAdrReg = P.AddrFld;
  P.CurInst = itab::FastLookup(P.InstReg, P.AddrFld);
  if (!P.CurInst) [[unlikely]] itab::InvalidOpCode(M);
  if (P.CurInst->IdxModEn) {
    if (P.TagsFld != 0) P.AddrFld = (P.AddrFld - P.GetXR(P.TagsFld)) & AddrMask;
    if (P.CurInst->IndAdrEn && P.FlagReg == 3) P.AddrFld = IndirectAddress(M, P.AddrFld);
  }
  if (Recorded(M, trace::TIINS)) [[unlikely]] ShowInstruction(M);
}

constexpr trace::TTraceIDSet EffectCategories = trace::Bit(trace::TIREG) | trace::Bit(trace::TIMEM);

ORVIX_HOT void ExecuteStep(TMachine& M) {
  TProcessorState& P = M.Proc;
  if (M.Stops.FetchStopAddr == P.InstCtr) [[unlikely]] {
    ++M.Stops.FetchStopCtr;
    if (M.Stops.FetchStopStop && M.Stops.FetchStopCtr >= M.Stops.FetchStopCount &&
        M.Stops.FetchStoppedAt != P.InstCount) {
      M.Stops.FetchStoppedAt = P.InstCount;
      SetStopPending(M, "Fetch from Address");
      return;
    }
  }
  P.InstCtr = (P.InstCtr + 1) & M.Storage.CoreWrap;
  itab::TInstruction& IR = *P.CurInst;
  IR.ExProc(M, IR);
  ++itab::UseCount(M, IR);
  ++P.InstCount;
  P.Cycles += IR.Cycles;
  if (M.Log.TraceRecdFlags & EffectCategories) [[unlikely]] DisplayEffects(M);
  if (P.SlowMode && P.AutoMode) [[unlikely]] {
    trace::ShowLastTrace();
    Hooks().UpdateDisplays();
    Host().SleepMs(500);
    Host().ProcessMessages();
  }
}

ORVIX_HOT void ProcessCPUStep(TMachine& M) {
  TProcessorState& P = M.Proc;
  if (P.StopPend || P.ChanWait) return;
  try {
    FetchStep(M);
    ExecuteStep(M);
  } catch (const std::exception& E) {
    ProcessorCheck(M, E);
    throw;
  }
  if (P.InstCount >= P.InstLimit) [[unlikely]] SetStopPending(M, "Instruction count reached");
  Breathe(P, ++P.CPULoopCtr);
}

// The work of the scan for a channel that is active or has a trap pending;
// true when a trap was taken, which ends the scan.
[[gnu::noinline]] bool ServeChannel(TMachine& M, int CI) {
  TProcessorState& P = M.Proc;
  try {
    chan::TChannel& Ch = *M.Registry.Channels[CI];
    if (Ch.Active) {
      P.ChnlActive = true;
      // The steps that are due on the clock: each word when its unit moves it.
      while (Ch.Active && P.Cycles >= Ch.Due) {
        if (Ch.Writing())
          Ch.OperateWR();
        else
          Ch.OperateRD();
        Breathe(P, ++P.ChnLoopCtr);
        // The interface ran: a control message may have removed the channel.
        if (CI > M.Registry.LastChan || M.Registry.Channels[CI].get() != &Ch) return false;
      }
    }
    if (!P.TrapInhib && Ch.TrapPending()) {
      if (Ch.FinalChannelDelay == 0) {
        PerformChannelTrap(M, static_cast<uint8_t>(CI));
        return true;
      }
      --Ch.FinalChannelDelay;
    }
    return false;
  } catch (const std::exception& E) {
    trace::Trace(M, trace::TIGEN, E.what());
    M.Registry.ChnCheck = true;
    P.CPURunning = false;
    throw;
  }
}

// Whether the scan has anything to do for a channel: it is active, or it
// could take a trap. A cheap superset of the trap test for the idle scan,
// which reads Active and the three trap enables as one word.
static_assert(offsetof(chan::TChannel, LchTrapEnab) == offsetof(chan::TChannel, Active) + 1 &&
              offsetof(chan::TChannel, TckTrapEnab) == offsetof(chan::TChannel, Active) + 2 &&
              offsetof(chan::TChannel, EofTrapEnab) == offsetof(chan::TChannel, Active) + 3);
constexpr uint32_t ActiveBits = std::bit_cast<uint32_t>(std::array<uint8_t, 4>{0xFF, 0, 0, 0});
constexpr uint32_t EnableBits = ~ActiveBits;

ORVIX_HOT bool NeedsService(const chan::TChannel& Ch, bool Inhibited) {
  uint32_t Flags;
  std::memcpy(&Flags, &Ch.Active, sizeof Flags);
  return (Flags & (Inhibited ? ActiveBits : ActiveBits | EnableBits)) != 0;
}

// A processor that waits (halted, held by an LCH) lets the clock run on to
// the next step a channel has due. (A stop freezes the machine, channels and
// clock with it, until Start.)
[[gnu::noinline]] void ClockToNextChannelStep(TMachine& M) {
  TProcessorState& P = M.Proc;
  const int64_t Next = M.Registry.NextChannelStep();
  if (Next != INT64_MAX && Next > P.Cycles) P.Cycles = Next;
}

ORVIX_HOT void ProcessChannelsStep(TMachine& M) {
  TProcessorState& P = M.Proc;
  if (P.Halted || P.ChanWait) [[unlikely]] ClockToNextChannelStep(M);
  P.ChnlActive = false;
  for (int CI = 1; CI <= M.Registry.LastChan; ++CI) {
    if (NeedsService(*M.Registry.Channels[CI], P.TrapInhib)) [[unlikely]] {
      if (ServeChannel(M, CI)) return;  // the scan ends after the first trap taken
    }
  }
  P.TrapInhib = false;
}

}  // namespace

TAddr IndirectAddress(TMachine& M, TAddr Y) {
  TProcessorState& P = M.Proc;
  ++P.Cycles;  // the indirect address cycle
  P.StorReg = core::GetCore(M, Y);
  P.TagsFld = TagPart(P.StorReg);
  return (AddrPart(P.StorReg) - P.GetXR(P.TagsFld)) & AddrMask;
}

void ProcessorCheck(TMachine& M, const std::exception& E) {
  TProcessorState& P = M.Proc;
  trace::Trace(M, trace::TIGEN, E.what());
  P.CPUCheck = true;
  P.CPURunning = false;
}

void Fetch(TMachine& M) { FetchStep(M); }

void Execute(TMachine& M) { ExecuteStep(M); }

void ProcessCPU(TMachine& M) { ProcessCPUStep(M); }

void ProcessChannels(TMachine& M) { ProcessChannelsStep(M); }

// (The passes that need no processor step of their own are made by the fast
// path, FastRun.h, with the same outcome.)
void Process(TMachine& M) {
  TProcessorState& P = M.Proc;
  P.CPURunning = true;
  do {
    ProcessCPUStep(M);
    ProcessChannelsStep(M);
    if (FastRunAllowed(M)) RunFast(M);
  } while (!P.StopPend || (P.Halted && (P.ChnlActive || HaltAwaitsTrap(M))));
  Hooks().UpdateDisplays();
  Hooks().FinishTapeDisplays();
  P.CPURunning = false;
}

void Xecute(TMachine& M, TAddr ST, bool TE) {
  TProcessorState& P = M.Proc;
  const TAddr SI = P.InstCtr;
  P.XECAddr = SI;
  P.SetIC(ST, TCNONE);
  ProcessCPU(M);
  switch (P.TranCode) {
    case TCNONE:
      P.SetIC(SI, TCNONE);
      break;
    case TCTEST:
      // The skip is counted modulo the core size: the executed word may be the
      // last of core, where the counter has wrapped to the start.
      P.SetIC(TE ? (P.InstCtr - (ST + 1) + SI) & M.Storage.CoreWrap : SI, TCNONE);
      break;
    case TCTRAN:
    case TCTRAP:
    case TCFPSP:
      break;
  }
  P.XECAddr = NoAddr;
  P.TrapInhib = true;
}

namespace {
// A trap ends a halt: the run goes on, and the trap records as the place to
// return to where the halt would have gone on (the counter: after an HPR the
// next word, after an HTR its address).
void LeaveHalt(TProcessorState& P) {
  P.Halted = false;
  P.StopPend = false;
  P.StopMesg.clear();
}
}  // namespace

void PerformChannelTrap(TMachine& M, uint8_t CI) {
  TProcessorState& P = M.Proc;
  chan::TChannel& Ch = *M.Registry.Channels[CI];
  const TAddr TA = 2 * CI + 8;
  const char* Text = "";
  TWord Bit = 0;
  if (Ch.LchInd) {
    Ch.LchInd = false;
    Text = "CMD";
    Bit = 01000000;
  }
  if (Ch.TckInd) {
    Ch.TckInd = false;
    Text = "TCK";
    Bit = 02000000;
  }
  if (Ch.FEOFInd) {
    Ch.SetEOFInd(false);
    Text = "EOF";
    Bit = 04000000;
  }
  // One trap holds off every other until the program restores the traps.
  for (int CN = 1; CN <= M.Registry.LastChan; ++CN) M.Registry.Channels[CN]->TrapCtrlInd = false;
  if (P.Halted) LeaveHalt(P);
  core::SetCore(M, TA, Bit | P.InstCtr);
  if (Recorded(M, trace::TICCW))
    trace::Trace(M, trace::TICCW, std::string("Channel ") + char('A' + CI - 1) + " Trap (" + Text +
                                   ") execute at: " + codes::IntToOct(TA + 1, 5));
  if (M.Log.TraceRecdFlags & EffectCategories) DisplayEffects(M);
  Xecute(M, TA + 1, false);
}

void Halt(TMachine& M) {
  SetStopPending(M, "Press Start");
  M.Proc.Halted = true;
}

bool HaltAwaitsTrap(const TMachine& M) { return M.Proc.Halted && M.Registry.AnyTrapPending(); }

void SetStopPending(TMachine& M, const std::string& SM) {
  TProcessorState& P = M.Proc;
  P.Halted = false;
  P.StopPend = true;
  P.StopMesg = "Stopped - " + SM;
  if (Recorded(M, trace::TIGEN)) trace::Trace(M, trace::TIGEN, P.StopMesg);
}

}  // namespace orvix::cpu
