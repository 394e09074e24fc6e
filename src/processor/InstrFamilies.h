// The executing routines of the instruction table, one per instruction
// family; each acts on the subcode (ExRef) of the entry it is given.
#pragma once
#include "processor/XInstrDefine.h"

namespace orvix::cpu {

using itab::TInstruction;

void IxAddSub(TMachine& M, TInstruction& IR);  // fixed-point add and subtract
void IxMulDiv(TMachine& M, TInstruction& IR);  // multiply, divide, round
void IxFloatS(TMachine& M, TInstruction& IR);  // single-precision floating point
// IxFloatS on its operand word Y (the run loop's fast path calls it directly).
void FloatS(TMachine& M, const TInstruction& IR, TWord Y);
void IxFloatD(TMachine& M, TInstruction& IR);  // double-precision floating point
void IxShiftR(TMachine& M, TInstruction& IR);  // shifts
void IxLodSto(TMachine& M, TInstruction& IR);  // loads and stores
void IxLogicO(TMachine& M, TInstruction& IR);  // logical operations
void IxConvrt(TMachine& M, TInstruction& IR);  // convert by table lookup
void IxContrl(TMachine& M, TInstruction& IR);  // NOP, HPR, XEC, transfer trap mode
void IxTTMXfr(TMachine& M, TInstruction& IR);  // transfers (trapped in transfer trap mode)
void IxCompar(TMachine& M, TInstruction& IR);  // compare
void IxTestSO(TMachine& M, TInstruction& IR);  // tests and skips
void IxIdxReg(TMachine& M, TInstruction& IR);  // index registers
void IxSnsInd(TMachine& M, TInstruction& IR);  // indicator register
void IxSensLS(TMachine& M, TInstruction& IR);  // sense lights, sense switches, printer hubs
void IxSysCom(TMachine& M, TInstruction& IR);  // trap mode controls

// Fixed-point arithmetic shared by the instruction families.
void ShiftACMQRight2(TProcessorState& P);             // AC,MQ one place right as one register
void ShiftACMQLeft1(TProcessorState& P);              // AC,MQ one place left as one register
void Multiply(TProcessorState& P, int32_t N, TWord V);  // N steps of MQ times V into AC,MQ
void Divide(TProcessorState& P, int32_t N, TWord V);    // N steps of AC,MQ divided by V

// The transfer family's ending. In transfer trap mode every instruction of the
// family first records its own location in the address of location 0, taken or
// not; TakeTransfer then goes to T, or in trap mode to location 1. NoTransfer
// (one past the last address) means the condition failed: location 0 is a
// target like any other.
constexpr TAddr NoTransfer = NoAddr;
void RecordTrapLocation(TMachine& M);
void TakeTransfer(TMachine& M, TAddr T);

// Ends a test instruction: the instruction counter moves on by the skip S
// (0, 1 or 2), wrapping at the end of core, and TranCode says "test".
void ApplySkip(TMachine& M, int S);

enum TCompareResult { CRLT, CREQ, CRGT };
// Compares the sign-magnitude numbers (SA, MA) and (SB, MB); minus zero is the lower zero.
TCompareResult Compare(TMachine& M, bool SA, bool SB, TWord MA, TWord MB);

}  // namespace orvix::cpu

namespace orvix::chan {

using itab::TInstruction;

void IxInpOut(TMachine& M, TInstruction& IR);  // select and tape motion
void IxIOTran(TMachine& M, TInstruction& IR);  // channel reset-and-load, load, store
void IxChnXfr(TMachine& M, TInstruction& IR);  // transfers on channel conditions
void IxTestIO(TMachine& M, TInstruction& IR);  // I/O tests
void IxChTrap(TMachine& M, TInstruction& IR);  // channel trap enable and restore

}  // namespace orvix::chan
