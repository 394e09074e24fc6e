#include "processor/FastRun.h"

#include <algorithm>
#include <cstdint>

#include "channels/XChanDevs.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/InstrCache.h"
#include "processor/InstrFamilies.h"
#include "processor/XCPU.h"
#include "processor/XInstrArith.h"
#include "processor/XInstrTransfer.h"
#include "tracing/TraceLog.h"

namespace orvix::cpu {

namespace {

using icache::TDecoded;

// The cycle until which the scan has nothing to do: the next step an active
// channel has due (none: never); a trap pending needs the scan at once.
int64_t ChannelsQuietUntil(const TMachine& M) {
  return M.Registry.AnyTrapPending() ? M.Proc.Cycles : M.Registry.NextChannelStep();
}

// The passes that can be made before the one whose pass count refreshes the
// console: the count after a pass is a multiple of the true factor (a factor
// of 0 counting as 1), or 0 after the 16-bit counter wrapped.
// Nor does a batch reach the instruction limit: the processor step makes
// the instruction that reaches it, and stops there.
uint32_t PassesBeforeCadence(const TProcessorState& P) {
  const uint32_t TF = P.TrueFact ? P.TrueFact : 1;
  const uint32_t C = P.CPULoopCtr;
  const uint32_t Passes = std::min(TF - C % TF, 65536 - C) - 1;
  const int64_t ToLimit = P.InstLimit - P.InstCount - 1;
  return ToLimit < static_cast<int64_t>(Passes) ? static_cast<uint32_t>(std::max<int64_t>(ToLimit, 0)) : Passes;
}

// Where E's entry stands: the address it was fetched from.
inline TAddr FetchAddress(const TMachine& M, const TDecoded& E) { return static_cast<TAddr>(&E - M.Decoded); }

// The effective address of E as the fetch forms it. With address
// modification the address, storage register and tag it gives are set in the
// fetch registers at once (the rest of them wait until the loop hands over).
[[gnu::always_inline]] inline TAddr EffectiveAddress(TMachine& M, const TDecoded& E) {
  TProcessorState& P = M.Proc;
  if (E.Mods == 0) [[likely]]
    return E.Addr;
  TAddr Y = E.Addr;
  if (E.Mods & icache::ModIndex) Y = (Y - P.GetXR(E.Tag)) & AddrMask;
  if (E.Mods & icache::ModIndirect) {
    Y = IndirectAddress(M, Y);
  } else {
    P.StorReg = E.Word & WD36Mask;
    P.TagsFld = E.Tag;
  }
  P.AddrFld = Y;
  return Y;
}

// The fetch registers as the fetch of E leaves them (those that address
// modification gives were set by EffectiveAddress).
inline void SetFetchRegisters(TMachine& M, const TDecoded& E) {
  TProcessorState& P = M.Proc;
  P.PrevICtr = FetchAddress(M, E);
  P.OrigStorReg = E.Word & WD36Mask;
  P.InstReg = E.Op;
  P.FlagReg = E.Flag;
  P.DecrFld = E.Decr;
  P.OAdrReg = E.Addr;
  P.CurInst = E.Inst;
  if (E.Mods == 0) {
    P.AddrFld = E.Addr;
    P.StorReg = P.OrigStorReg;
    P.TagsFld = E.Tag;
  }
}

}  // namespace

bool FastRunAllowed(const TMachine& M) {
  const TProcessorState& P = M.Proc;
  const uint32_t Wrap = static_cast<uint32_t>(M.Storage.CoreWrap);
  return M.Log.TraceRecdFlags == 0 && !P.StopPend && !P.ChanWait && !P.TrapInhib && !M.Storage.PlotDisp &&
         !(P.SlowMode && P.AutoMode) && M.Stops.FetchStopAddr > Wrap && M.Stops.AlterStopAddr > Wrap &&
         static_cast<uint32_t>(P.InstCtr) <= Wrap && ChannelsQuietUntil(M) > P.Cycles;
}

// Threaded: each kind of instruction has its label, and every label ends by
// fetching the next instruction and jumping to the label of its kind.
void RunFast(TMachine& M) {
  TProcessorState& P = M.Proc;
  using namespace icache;
  static void* const Routines[RKCount] = {
      &&Decode,  &&Step,     &&Call,     &&AddSub1,   &&AddSub2,   &&AddSub3,   &&AddSub4,
      &&AddSub5, &&AddSub6,  &&AddSub7,  &&IndexXfr13, &&IndexXfr14, &&IndexXfr15, &&IndexXfr16,
      &&IndexXfr17, &&FloatSingle};
  static_assert(RKDecode == 0 && RKStep == 1 && RKCall == 2 && RKAddSub == 3 &&
                RKIndexXfr == 10 && RKFloatS == 15 && RKCount == 16);

  // (Unsigned, so that indexing needs no widening.)
  uint32_t IC = static_cast<uint32_t>(P.InstCtr);
  // The core's size, which nothing the loop runs can change.
  uint32_t Wrap = static_cast<uint32_t>(M.Storage.CoreWrap);
  int64_t Until = ChannelsQuietUntil(M);    // a channel's next step is due then
  uint32_t Batch = PassesBeforeCadence(P);  // passes this batch may make
  uint32_t Left = Batch;                   // of which still to make
  TDecoded* E = nullptr;
  // The instruction last done in the loop, whose fetch registers are set
  // only when the loop hands over.
  const TDecoded* Last = nullptr;

  // The counts of the passes made since the last settling, the instruction
  // counter and the fetch registers, as the processor step keeps them.
  auto Settle = [&] {
    P.InstCtr = static_cast<TAddr>(IC);
    const uint32_t Done = Batch - Left;
    P.InstCount += Done;
    P.CPULoopCtr = static_cast<uint16_t>(P.CPULoopCtr + Done);
    Batch = Left;
    if (Last) SetFetchRegisters(M, *Last);
    Last = nullptr;
  };

#define ORVIX_NEXT_INSTRUCTION                               \
  do {                                                       \
    if (Left == 0) goto Leave;                               \
    if (P.Cycles >= Until) [[unlikely]] goto Scan;             \
    E = &M.Decoded[IC];                                        \
    if (E->Word != M.Storage.Core[IC]) [[unlikely]] goto Decode; \
    goto* Routines[E->Kind];                                 \
  } while (false)

// An instruction done in the loop is counted.
#define ORVIX_DONE_IN_LOOP      \
  ++M.Uses.Count[E->Slot];          \
  P.Cycles += E->Cycles;          \
  --Left;                       \
  Last = E

#define ORVIX_ADD_SUB(Sub)                     \
  {                                            \
    const TAddr Y = EffectiveAddress(M, *E);      \
    IC = (IC + 1) & Wrap;                      \
    AddSubOp(M, Sub, *E->Inst, core::GetCore(M, Y)); \
    ORVIX_DONE_IN_LOOP;                        \
    ORVIX_NEXT_INSTRUCTION;                    \
  }

// (In transfer trap mode the routine records the location in location 0.)
#define ORVIX_INDEX_XFR(Sub)                                      \
  {                                                               \
    if (P.TrapMode) goto Call;                                      \
    const TAddr T = IndexTransfer(P, Sub, E->Addr, E->Tag, E->Decr); \
    ORVIX_DONE_IN_LOOP;                                           \
    if (T == NoTransfer) {                                        \
      IC = (IC + 1) & Wrap;                                       \
    } else {                                                      \
      P.TranCode = TCTRAN;                                          \
      IC = static_cast<uint32_t>(T);                              \
      if (IC > Wrap) goto Leave;                                  \
    }                                                             \
    ORVIX_NEXT_INSTRUCTION;                                       \
  }

  ORVIX_NEXT_INSTRUCTION;

Decode:  // (the last instruction's fetch registers first: it may be this entry's old word)
  if (Last) SetFetchRegisters(M, *Last);
  Last = nullptr;
  icache::Decode(*E, M.Storage.Core[IC]);
  goto* Routines[E->Kind];

Scan:  // a channel's step came due: the scan that follows every instruction
  Settle();
  goto Serve;

Step:  // the processor step and the channel scan, as the run loop makes them
  Settle();
  ProcessCPU(M);
Serve:
  ProcessChannels(M);
  if (!FastRunAllowed(M)) return;
  IC = static_cast<uint32_t>(P.InstCtr);
  Wrap = static_cast<uint32_t>(M.Storage.CoreWrap);
  Until = ChannelsQuietUntil(M);
  Batch = Left = PassesBeforeCadence(P);
  ORVIX_NEXT_INSTRUCTION;

Call:  // the family routine, given the fetch registers that routines read
  if (E->Mods == 0) {
    P.AddrFld = E->Addr;
    P.StorReg = E->Word & WD36Mask;
    P.TagsFld = E->Tag;
  } else {
    EffectiveAddress(M, *E);
  }
  P.DecrFld = E->Decr;
  P.PrevICtr = static_cast<TAddr>(IC);
  P.InstCtr = static_cast<TAddr>((IC + 1) & Wrap);
  Last = E;
  try {
    E->Inst->ExProc(M, *E->Inst);
  } catch (const std::exception& X) {
    IC = static_cast<uint32_t>(P.InstCtr);  // as the routine left it
    Settle();
    ProcessorCheck(M, X);
    throw;
  }
  ++M.Uses.Count[E->Slot];
  P.Cycles += E->Cycles;
  --Left;
  IC = static_cast<uint32_t>(P.InstCtr);
  if (IC > Wrap) goto Leave;
  ORVIX_NEXT_INSTRUCTION;

AddSub1: ORVIX_ADD_SUB(1)  // CLA
AddSub2: ORVIX_ADD_SUB(2)  // CAL
AddSub3: ORVIX_ADD_SUB(3)  // CLS
AddSub4: ORVIX_ADD_SUB(4)  // ADD
AddSub5: ORVIX_ADD_SUB(5)  // ADM
AddSub6: ORVIX_ADD_SUB(6)  // SUB
AddSub7: ORVIX_ADD_SUB(7)  // SBM
IndexXfr13: ORVIX_INDEX_XFR(13)  // TXI
IndexXfr14: ORVIX_INDEX_XFR(14)  // TXH
IndexXfr15: ORVIX_INDEX_XFR(15)  // TXL
IndexXfr16: ORVIX_INDEX_XFR(16)  // TIX
IndexXfr17: ORVIX_INDEX_XFR(17)  // TNX

FloatSingle: {  // the family on its operand word (a floating-point trap stores the counter)
  const TAddr Y = EffectiveAddress(M, *E);
  P.InstCtr = static_cast<TAddr>((IC + 1) & Wrap);
  FloatS(M, *E->Inst, core::GetCore(M, Y));
  ORVIX_DONE_IN_LOOP;
  IC = static_cast<uint32_t>(P.InstCtr);
  ORVIX_NEXT_INSTRUCTION;
}

Leave:
  Settle();
#undef ORVIX_NEXT_INSTRUCTION
#undef ORVIX_DONE_IN_LOOP
#undef ORVIX_ADD_SUB
#undef ORVIX_INDEX_XFR
}

}  // namespace orvix::cpu
