// Processor state, register setters, reset and model options, the
// instruction cycle and the run loop.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

#include "processor/UCPUDefs.h"
#include "processor/XInstrDefine.h"

namespace orvix::cpu {

// Accumulator: Q, P and bits 1-35 in RegAC, the sign in SgnAC (true = minus).
inline TWord RegAC = 0;
inline bool SgnAC = false;
inline TWord RegMQ = 0;
inline TAddr XegXR[8] = {};  // index registers 1..7; element 0 unused
inline TWord RegSI = 0;
inline bool RegSL[5] = {};  // sense lights 1..4
inline bool RegSS[7] = {};  // sense switches 1..6
inline bool OvfInd = false;
inline bool MQOInd = false;
inline bool DvcInd = false;
inline bool IOCInd = false;
inline TWord KeysReg = 0;

// Instruction cycle registers.
inline TAddr InstCtr = 0;
inline TAddr PrevICtr = NoAddr;
inline TWord StorReg = 0;
inline TWord OrigStorReg = 0;
inline TInst InstReg = 0;
inline uint8_t FlagReg = 0;
inline uint8_t TagsFld = 0;
inline TAddr DecrFld = 0;
inline TAddr OAdrReg = 0;
inline TAddr AddrFld = 0;
inline itab::TInstruction* CurInst = nullptr;  // the entry being executed

// Control state.
inline TTranCode TranCode = TCNONE;
inline TAddr HTRAddr = NoAddr;
inline TAddr XECAddr = NoAddr;
inline bool TrapInhib = false;
inline bool TrapMode = false;
inline bool MTagMode = false;
inline bool FTrpMode = true;
inline bool STrpMode = false;
inline bool CTrpMode = false;
inline bool SNulMode = false;
inline int32_t CPUType = 7094;
inline bool CPURunning = false;
inline bool StopPend = false;
inline std::string StopMesg;
inline bool CPUCheck = false;
inline bool ChnlActive = false;
inline bool ChanWait = false;
inline TAddr ChWCAddr = 0;
inline bool AutoMode = false;
inline bool SlowMode = false;
constexpr uint16_t DefaultTF = 1000;
inline uint16_t TrueFact = DefaultTF;
inline uint16_t CPULoopCtr = 0;
inline uint16_t ChnLoopCtr = 0;
inline int64_t InstCount = 0;
inline int64_t SWTFCount = 0;
inline bool SSAlert = false;

// Trace marks: what the last instruction changed.
inline bool RACTrcFlg = false;
inline bool RMQTrcFlg = false;
inline bool RXRTrcFlg = false;
inline bool RSITrcFlg = false;
inline bool IndTrcFlg = false;
inline TAddr CorTrcAdr = -1;

// Register setters.
inline void SetIC(TAddr NI, TTranCode TC) {
  InstCtr = NI;
  TranCode = TC;
}
inline void SetAC(TWord AC) {
  RegAC = AC;
  RACTrcFlg = true;
}
inline void SetAS(TWord AC, TACSign SB) {
  RegAC = AC;
  if (SB == SA0) SgnAC = false;
  else if (SB == SA1) SgnAC = true;
  RACTrcFlg = true;
}
inline void SetSB(bool SB) {
  SgnAC = SB;
  RACTrcFlg = true;
}
inline void SetMQ(TWord MQ) {
  RegMQ = MQ;
  RMQTrcFlg = true;
}
inline void SetSI(TWord NI) {
  RegSI = NI & WD36Mask;
  RSITrcFlg = true;
}
void SetXRMultiple(uint8_t RI, TAddr XV);
TAddr GetXRMultiple(uint8_t RI);

// Index register RI := XV (15 bits); in multiple tag mode the tag's bits
// 1, 2 and 4 select registers 1, 2 and 4 together. Nothing for tag 0.
inline void SetXR(uint8_t RI, TAddr XV) {
  if (RI == 0) return;
  XV &= AddrMask;
  if (MTagMode)
    SetXRMultiple(RI, XV);
  else
    XegXR[RI & 7] = XV;
  RXRTrcFlg = true;
}

// Index register RI (0 for tag 0); in multiple tag mode the OR of the selected
// registers, which is then written back to each of them.
inline TAddr GetXR(uint8_t RI) {
  if (RI == 0) return 0;
  if (!MTagMode) return XegXR[RI & 7];
  return GetXRMultiple(RI);
}

void CPUReset();
void CPUSetOptions();
void ResetProcessorState();  // every variable of this unit to its start-up value

// The cycle and the run loop.
void Fetch();
void Execute();
void ProcessCPU();
void ProcessChannels();
void Process();
void Xecute(TAddr ST, bool TE);
void PerformChannelTrap(uint8_t CI);
void SetStopPending(const std::string& SM);
// One level of indirect addressing from Y: the indirect word at Y goes to the
// storage register, its tag to TagsFld; the result is its address less the
// register(s) that tag names.
[[gnu::noinline]] TAddr IndirectAddress(TAddr Y);
// An error E inside an instruction: traced, CPUCheck set, the run ended.
// The caller raises E again.
void ProcessorCheck(const std::exception& E);

}  // namespace orvix::cpu
