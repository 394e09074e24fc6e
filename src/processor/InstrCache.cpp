#include "processor/InstrCache.h"

#include <algorithm>

#include "processor/InstrFamilies.h"

namespace orvix::icache {

namespace {

using itab::TInstruction;
using namespace cpu;

// Family routines that, in the fast path's conditions, change nothing but
// registers, indicators and core (whose view they notify), so that the fast
// path can call them and go on. Each lists the subcodes that need the
// processor step instead. (A subcode a routine does not handle raises the
// unhandled-instruction error in the call as it would in the step.)
struct TCallable {
  itab::TExProc Routine;
  std::initializer_list<uint8_t> StepSubcodes;
};
const TCallable Callable[] = {
    {IxAddSub, {}},
    {IxMulDiv, {5, 7}},  // DVH, VDH halt on a divide check
    {IxFloatS, {}},
    {IxFloatD, {}},
    {IxShiftR, {}},
    {IxLodSto, {}},
    {IxLogicO, {}},
    {IxConvrt, {}},
    {IxContrl, {2, 3}},  // HPR halts; XEC executes out of line
    {IxTTMXfr, {1}},     // HTR halts
    {IxCompar, {}},
    {IxTestSO, {}},
    {IxIdxReg, {}},
    {IxSnsInd, {}},
    {IxSysCom, {}},
};

TRunKind KindOf(const TDecoded& E) {
  const TInstruction& IR = *E.Inst;
  if (IR.ExProc == IxAddSub && IR.ExRef >= 1 && IR.ExRef <= 7)
    return TRunKind(RKAddSub + IR.ExRef - 1);
  // (The index transfers' tag names the register: the fetch never modifies their address.)
  if (IR.ExProc == IxTTMXfr && IR.ExRef >= 13 && IR.ExRef <= 17 && E.Mods == 0)
    return TRunKind(RKIndexXfr + IR.ExRef - 13);
  if (IR.ExProc == IxFloatS && IR.ExRef != 12) return RKFloatS;  // (FDH is unhandled)
  for (const TCallable& C : Callable) {
    if (IR.ExProc != C.Routine) continue;
    const bool Step = std::find(C.StepSubcodes.begin(), C.StepSubcodes.end(), IR.ExRef) !=
                      C.StepSubcodes.end();
    return Step ? RKStep : RKCall;
  }
  return RKStep;
}

}  // namespace

void Decode(TDecoded& E, TWord W) {
  E.Word = W;
  W &= WD36Mask;
  E.Op = OpPart(W);
  E.Flag = FlagPart(W);
  E.Tag = TagPart(W);
  E.Decr = static_cast<uint16_t>(DecrPart(W));
  E.Addr = static_cast<uint16_t>(AddrPart(W));
  E.Inst = itab::FastLookup(E.Op, E.Addr);
  E.Mods = 0;
  if (!E.Inst) {
    E.Kind = RKStep;  // the step raises the invalid operation code error
    E.Cycles = 0;
    return;
  }
  E.Cycles = E.Inst->Cycles;
  E.Slot = E.Inst->Slot;
  if (E.Inst->IdxModEn) {
    if (E.Tag != 0) E.Mods |= ModIndex;
    if (E.Inst->IndAdrEn && E.Flag == 3) E.Mods |= ModIndirect;
  }
  E.Kind = KindOf(E);
}

void Flush(TMachine& M) { std::fill(std::begin(M.Decoded), std::end(M.Decoded), TDecoded{}); }

}  // namespace orvix::icache
