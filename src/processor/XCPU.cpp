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

void CPUSetOptions() {
  if (CPUType != 704 && CPUType != 709 && CPUType != 7090 && CPUType != 7094) CPUType = 7094;
  const bool Is704 = CPUType == 704;
  MTagMode = CPUType == 709 || CPUType == 7090;
  TrapMode = false;
  FTrpMode = !Is704;
  STrpMode = CTrpMode = SNulMode = Is704;
}

void CPUReset() {
  trace::ClearTrace(Machine.Log);
  CPUCheck = false;
  SetIC(0, TCNONE);
  PrevICtr = NoAddr;
  StorReg = 0;
  InstReg = 0;
  AddrFld = 0;
  SetAS(0, SA0);
  RegMQ = 0;
  for (auto& X : XegXR) X = 0;
  for (auto& L : RegSL) L = false;
  CPUSetOptions();
  OvfInd = DvcInd = IOCInd = false;
  InstCount = 0;
  Cycles = 0;
  SWTFCount = 0;
  DispCount = 0;
  RACTrcFlg = RMQTrcFlg = RXRTrcFlg = RSITrcFlg = IndTrcFlg = false;
  CorTrcAdr = -1;
  XECAddr = NoAddr;
  stops::FetchStopCtr = 0;
  stops::Stops.FetchStoppedAt = -1;
  KeysReg = 0;
}

namespace {

// The refresh test "Ctr mod TrueFact = 0" without a division on every pass:
// for a 16-bit Ctr, Ctr * M <= M - 1 (mod 2^64) exactly when TrueFact divides
// Ctr, with M = floor((2^64 - 1) / TrueFact) + 1 (0 for a factor of 1, which
// makes every pass a refresh). A factor of 0 counts as 1.
inline bool CadenceHit(uint16_t Ctr) {
  if (TrueFact != Proc.CadenceTF) [[unlikely]] {
    Proc.CadenceTF = TrueFact;
    Proc.CadenceM = UINT64_MAX / (TrueFact ? TrueFact : 1) + 1;
  }
  return uint64_t(Ctr) * Proc.CadenceM <= Proc.CadenceM - 1;
}

// Lets the interface breathe and refreshes the console at the cadence points.
inline void Breathe(uint16_t Ctr) {
  if (CadenceHit(Ctr)) {
    if (Ctr % 100 == 0) Host().ProcessMessages();
    Hooks().UpdateDisplays();
  }
}

}  // namespace

// The steps of the cycle are written once, inlined into the run loop and
// into the out-of-line calls below.
#define ORVIX_HOT [[gnu::always_inline]] inline

namespace {

ORVIX_HOT void FetchStep() {
  if (stops::FetchStopAddr == InstCtr) [[unlikely]] {
    ++stops::FetchStopCtr;
    if (stops::FetchStopTrace && stops::FetchStopCtr >= stops::FetchStopCount) Hooks().SetTraceOn();
  }
  if (core::PlotDisp) [[unlikely]] Hooks().PlotFetch(InstCtr);
  PrevICtr = InstCtr;
  StorReg = core::GetCore(Machine, InstCtr);
  OrigStorReg = StorReg;
  InstReg = OpPart(StorReg);
  FlagReg = FlagPart(StorReg);
  TagsFld = TagPart(StorReg);
  DecrFld = DecrPart(StorReg);
  AddrFld = AddrPart(StorReg);
  OAdrReg = AddrFld;
  CurInst = itab::FastLookup(InstReg, AddrFld);
  if (!CurInst) [[unlikely]] itab::InvalidOpCode(Machine);
  if (CurInst->IdxModEn) {
    if (TagsFld != 0) AddrFld = (AddrFld - GetXR(TagsFld)) & AddrMask;
    if (CurInst->IndAdrEn && FlagReg == 3) AddrFld = IndirectAddress(AddrFld);
  }
  if (Recorded(Machine, trace::TIINS)) [[unlikely]] ShowInstruction(Machine);
}

constexpr trace::TTraceIDSet EffectCategories = trace::Bit(trace::TIREG) | trace::Bit(trace::TIMEM);

ORVIX_HOT void ExecuteStep() {
  if (stops::FetchStopAddr == InstCtr) [[unlikely]] {
    ++stops::FetchStopCtr;
    if (stops::FetchStopStop && stops::FetchStopCtr >= stops::FetchStopCount &&
        stops::Stops.FetchStoppedAt != InstCount) {
      stops::Stops.FetchStoppedAt = InstCount;
      SetStopPending(Machine, "Fetch from Address");
      return;
    }
  }
  InstCtr = (InstCtr + 1) & core::CoreWrap;
  itab::TInstruction& IR = *CurInst;
  IR.ExProc(Machine, IR);
  ++itab::UseCount(IR);
  ++InstCount;
  Cycles += IR.Cycles;
  if (trace::TraceRecdFlags & EffectCategories) [[unlikely]] DisplayEffects(Machine);
  if (SlowMode && AutoMode) [[unlikely]] {
    trace::ShowLastTrace();
    Hooks().UpdateDisplays();
    Host().SleepMs(500);
    Host().ProcessMessages();
  }
}

ORVIX_HOT void ProcessCPUStep() {
  if (StopPend || ChanWait) return;
  try {
    FetchStep();
    ExecuteStep();
  } catch (const std::exception& E) {
    ProcessorCheck(E);
    throw;
  }
  if (InstCount >= InstLimit) [[unlikely]] SetStopPending(Machine, "Instruction count reached");
  Breathe(++CPULoopCtr);
}

// The work of the scan for a channel that is active or has a trap pending;
// true when a trap was taken, which ends the scan.
[[gnu::noinline]] bool ServeChannel(int CI) {
  try {
    chan::TChannel& Ch = *chan::Channels[CI];
    if (Ch.Active) {
      ChnlActive = true;
      // The steps that are due on the clock: each word when its unit moves it.
      while (Ch.Active && Cycles >= Ch.Due) {
        if (Ch.Writing())
          Ch.OperateWR();
        else
          Ch.OperateRD();
        Breathe(++ChnLoopCtr);
        // The interface ran: a control message may have removed the channel.
        if (CI > chan::LastChan || chan::Channels[CI].get() != &Ch) return false;
      }
    }
    if (!TrapInhib && Ch.TrapPending()) {
      if (Ch.FinalChannelDelay == 0) {
        PerformChannelTrap(static_cast<uint8_t>(CI));
        return true;
      }
      --Ch.FinalChannelDelay;
    }
    return false;
  } catch (const std::exception& E) {
    trace::Trace(Machine, trace::TIGEN, E.what());
    chan::ChnCheck = true;
    CPURunning = false;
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
[[gnu::noinline]] void ClockToNextChannelStep() {
  const int64_t Next = chan::NextChannelStep();
  if (Next != INT64_MAX && Next > Cycles) Cycles = Next;
}

ORVIX_HOT void ProcessChannelsStep() {
  if (Halted || ChanWait) [[unlikely]] ClockToNextChannelStep();
  ChnlActive = false;
  for (int CI = 1; CI <= chan::LastChan; ++CI) {
    if (NeedsService(*chan::Channels[CI], TrapInhib)) [[unlikely]] {
      if (ServeChannel(CI)) return;  // the scan ends after the first trap taken
    }
  }
  TrapInhib = false;
}

}  // namespace

TAddr IndirectAddress(TAddr Y) {
  ++Cycles;  // the indirect address cycle
  StorReg = core::GetCore(Machine, Y);
  TagsFld = TagPart(StorReg);
  return (AddrPart(StorReg) - GetXR(TagsFld)) & AddrMask;
}

void ProcessorCheck(const std::exception& E) {
  trace::Trace(Machine, trace::TIGEN, E.what());
  CPUCheck = true;
  CPURunning = false;
}

void Fetch() { FetchStep(); }

void Execute() { ExecuteStep(); }

void ProcessCPU() { ProcessCPUStep(); }

void ProcessChannels() { ProcessChannelsStep(); }

// (The passes that need no processor step of their own are made by the fast
// path, FastRun.h, with the same outcome.)
void Process() {
  CPURunning = true;
  do {
    ProcessCPUStep();
    ProcessChannelsStep();
    if (FastRunAllowed()) RunFast();
  } while (!StopPend || (Halted && (ChnlActive || HaltAwaitsTrap())));
  Hooks().UpdateDisplays();
  Hooks().FinishTapeDisplays();
  CPURunning = false;
}

void Xecute(TAddr ST, bool TE) {
  const TAddr SI = InstCtr;
  XECAddr = SI;
  SetIC(ST, TCNONE);
  ProcessCPU();
  switch (TranCode) {
    case TCNONE:
      SetIC(SI, TCNONE);
      break;
    case TCTEST:
      // The skip is counted modulo the core size: the executed word may be the
      // last of core, where the counter has wrapped to the start.
      SetIC(TE ? (InstCtr - (ST + 1) + SI) & core::CoreWrap : SI, TCNONE);
      break;
    case TCTRAN:
    case TCTRAP:
    case TCFPSP:
      break;
  }
  XECAddr = NoAddr;
  TrapInhib = true;
}

namespace {
// A trap ends a halt: the run goes on, and the trap records as the place to
// return to where the halt would have gone on (the counter: after an HPR the
// next word, after an HTR its address).
void LeaveHalt() {
  Halted = false;
  StopPend = false;
  StopMesg.clear();
}
}  // namespace

void PerformChannelTrap(uint8_t CI) {
  chan::TChannel& Ch = *chan::Channels[CI];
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
  for (int CN = 1; CN <= chan::LastChan; ++CN) chan::Channels[CN]->TrapCtrlInd = false;
  if (Halted) LeaveHalt();
  core::SetCore(Machine, TA, Bit | InstCtr);
  if (Recorded(Machine, trace::TICCW))
    trace::Trace(Machine, trace::TICCW, std::string("Channel ") + char('A' + CI - 1) + " Trap (" + Text +
                                   ") execute at: " + codes::IntToOct(TA + 1, 5));
  if (trace::TraceRecdFlags & EffectCategories) DisplayEffects(Machine);
  Xecute(TA + 1, false);
}

void Halt(TMachine& M) {
  SetStopPending(M, "Press Start");
  M.Proc.Halted = true;
}

bool HaltAwaitsTrap() { return Halted && chan::AnyTrapPending(); }

void SetStopPending(TMachine& M, const std::string& SM) {
  TProcessorState& P = M.Proc;
  P.Halted = false;
  P.StopPend = true;
  P.StopMesg = "Stopped - " + SM;
  if (Recorded(M, trace::TIGEN)) trace::Trace(M, trace::TIGEN, P.StopMesg);
}

}  // namespace orvix::cpu
