// The processor's registers, indicators, modes and run-loop state.
#pragma once
#include <cstdint>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::itab {
struct TInstruction;
}

namespace orvix::cpu {

constexpr uint16_t DefaultTF = 1000;
constexpr int64_t NoInstLimit = INT64_MAX;

// The processor's registers, indicators, modes and run-loop state, with
// their power-on values.
struct TProcessorState {
  // Accumulator: Q, P and bits 1-35 in RegAC, the sign in SgnAC (true = minus).
  TWord RegAC = 0;
  bool SgnAC = false;
  TWord RegMQ = 0;
  TAddr XegXR[8] = {};  // index registers 1..7; element 0 unused
  TWord RegSI = 0;
  bool RegSL[5] = {};  // sense lights 1..4
  bool RegSS[7] = {};  // sense switches 1..6
  bool OvfInd = false;
  bool MQOInd = false;
  bool DvcInd = false;
  bool IOCInd = false;
  TWord KeysReg = 0;

  // Instruction cycle registers.
  TAddr InstCtr = 0;
  TAddr PrevICtr = NoAddr;
  TWord StorReg = 0;
  TWord OrigStorReg = 0;
  TInst InstReg = 0;
  uint8_t FlagReg = 0;
  uint8_t TagsFld = 0;
  TAddr DecrFld = 0;
  TAddr OAdrReg = 0;
  TAddr AddrFld = 0;
  itab::TInstruction* CurInst = nullptr;  // the entry being executed

  // Control state.
  TTranCode TranCode = TCNONE;
  TAddr XECAddr = NoAddr;
  bool TrapInhib = false;
  bool TrapMode = false;
  bool MTagMode = false;
  bool FTrpMode = true;
  bool STrpMode = false;
  bool CTrpMode = false;
  bool SNulMode = false;
  int32_t CPUType = 7094;
  bool CPURunning = false;
  bool StopPend = false;
  std::string StopMesg;
  // Stopped by HPR or HTR: an enabled channel trap still takes the processor
  // out of the halt while a channel is active or a trap is due.
  bool Halted = false;
  bool CPUCheck = false;
  bool ChnlActive = false;
  bool ChanWait = false;  // held by an LCH until channel ChWCChan's command ends
  TAddr ChWCAddr = 0;
  uint8_t ChWCChan = 0;
  bool AutoMode = false;
  bool SlowMode = false;
  uint16_t TrueFact = DefaultTF;
  // The run loop's refresh test for TrueFact without a division: its
  // multiplier, and the factor it was made for (XCPU.cpp, CadenceHit).
  uint16_t CadenceTF = 0;
  uint64_t CadenceM = 0;
  uint16_t CPULoopCtr = 0;
  uint16_t ChnLoopCtr = 0;
  int64_t InstCount = 0;
  // The machine clock: memory cycles run since the count was last reset.
  int64_t Cycles = 0;
  int64_t InstLimit = NoInstLimit;  // the run stops when InstCount reaches it
  int64_t SWTFCount = 0;
  bool SSAlert = false;

  // Trace marks: what the last instruction changed.
  bool RACTrcFlg = false;
  bool RMQTrcFlg = false;
  bool RXRTrcFlg = false;
  bool RSITrcFlg = false;
  bool IndTrcFlg = false;
  TAddr CorTrcAdr = -1;

  // Register setters: each marks for the trace what it changed.
  void SetIC(TAddr NI, TTranCode TC) {
    InstCtr = NI;
    TranCode = TC;
  }
  void SetAC(TWord AC) {
    RegAC = AC;
    RACTrcFlg = true;
  }
  void SetAS(TWord AC, TACSign SB) {
    RegAC = AC;
    if (SB == SA0) SgnAC = false;
    else if (SB == SA1) SgnAC = true;
    RACTrcFlg = true;
  }
  void SetSB(bool SB) {
    SgnAC = SB;
    RACTrcFlg = true;
  }
  void SetMQ(TWord MQ) {
    RegMQ = MQ;
    RMQTrcFlg = true;
  }
  void SetSI(TWord NI) {
    RegSI = NI & WD36Mask;
    RSITrcFlg = true;
  }
  // Index register RI := XV (15 bits); in multiple tag mode the tag's bits
  // 1, 2 and 4 select registers 1, 2 and 4 together. Nothing for tag 0.
  void SetXR(uint8_t RI, TAddr XV) {
    if (RI == 0) return;
    XV &= AddrMask;
    if (MTagMode) {
      if (RI & 1) XegXR[1] = XV;
      if (RI & 2) XegXR[2] = XV;
      if (RI & 4) XegXR[4] = XV;
    } else {
      XegXR[RI & 7] = XV;
    }
    RXRTrcFlg = true;
  }
  // Index register RI (0 for tag 0); in multiple tag mode the OR of the
  // selected registers, which are only read.
  TAddr GetXR(uint8_t RI) const {
    if (RI == 0) return 0;
    if (!MTagMode) return XegXR[RI & 7];
    return GetXRMultiple(RI);
  }
  TAddr GetXRMultiple(uint8_t RI) const {
    TAddr XV = 0;
    if (RI & 1) XV |= XegXR[1];
    if (RI & 2) XV |= XegXR[2];
    if (RI & 4) XV |= XegXR[4];
    return XV;
  }
};

}  // namespace orvix::cpu
