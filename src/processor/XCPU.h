// Processor state, register setters, reset and model options, the
// instruction cycle and the run loop.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

#include "processor/UCPUDefs.h"
#include "processor/XInstrDefine.h"

namespace orvix::cpu {

// The processor's registers, indicators, modes and run-loop state, with
// their power-on values. One instance (Proc); the names below refer to its
// members.
constexpr uint16_t DefaultTF = 1000;
constexpr int64_t NoInstLimit = INT64_MAX;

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
};

inline TProcessorState Proc;
inline TWord& RegAC = Proc.RegAC;
inline bool& SgnAC = Proc.SgnAC;
inline TWord& RegMQ = Proc.RegMQ;
inline TAddr (&XegXR)[8] = Proc.XegXR;
inline TWord& RegSI = Proc.RegSI;
inline bool (&RegSL)[5] = Proc.RegSL;
inline bool (&RegSS)[7] = Proc.RegSS;
inline bool& OvfInd = Proc.OvfInd;
inline bool& MQOInd = Proc.MQOInd;
inline bool& DvcInd = Proc.DvcInd;
inline bool& IOCInd = Proc.IOCInd;
inline TWord& KeysReg = Proc.KeysReg;
inline TAddr& InstCtr = Proc.InstCtr;
inline TAddr& PrevICtr = Proc.PrevICtr;
inline TWord& StorReg = Proc.StorReg;
inline TWord& OrigStorReg = Proc.OrigStorReg;
inline TInst& InstReg = Proc.InstReg;
inline uint8_t& FlagReg = Proc.FlagReg;
inline uint8_t& TagsFld = Proc.TagsFld;
inline TAddr& DecrFld = Proc.DecrFld;
inline TAddr& OAdrReg = Proc.OAdrReg;
inline TAddr& AddrFld = Proc.AddrFld;
inline itab::TInstruction*& CurInst = Proc.CurInst;
inline TTranCode& TranCode = Proc.TranCode;
inline TAddr& XECAddr = Proc.XECAddr;
inline bool& TrapInhib = Proc.TrapInhib;
inline bool& TrapMode = Proc.TrapMode;
inline bool& MTagMode = Proc.MTagMode;
inline bool& FTrpMode = Proc.FTrpMode;
inline bool& STrpMode = Proc.STrpMode;
inline bool& CTrpMode = Proc.CTrpMode;
inline bool& SNulMode = Proc.SNulMode;
inline int32_t& CPUType = Proc.CPUType;
inline bool& CPURunning = Proc.CPURunning;
inline bool& StopPend = Proc.StopPend;
inline std::string& StopMesg = Proc.StopMesg;
inline bool& Halted = Proc.Halted;
inline bool& CPUCheck = Proc.CPUCheck;
inline bool& ChnlActive = Proc.ChnlActive;
inline bool& ChanWait = Proc.ChanWait;
inline TAddr& ChWCAddr = Proc.ChWCAddr;
inline uint8_t& ChWCChan = Proc.ChWCChan;
inline bool& AutoMode = Proc.AutoMode;
inline bool& SlowMode = Proc.SlowMode;
inline uint16_t& TrueFact = Proc.TrueFact;
inline uint16_t& CPULoopCtr = Proc.CPULoopCtr;
inline uint16_t& ChnLoopCtr = Proc.ChnLoopCtr;
inline int64_t& InstCount = Proc.InstCount;
inline int64_t& Cycles = Proc.Cycles;
inline int64_t& InstLimit = Proc.InstLimit;
inline int64_t& SWTFCount = Proc.SWTFCount;
inline bool& SSAlert = Proc.SSAlert;
inline bool& RACTrcFlg = Proc.RACTrcFlg;
inline bool& RMQTrcFlg = Proc.RMQTrcFlg;
inline bool& RXRTrcFlg = Proc.RXRTrcFlg;
inline bool& RSITrcFlg = Proc.RSITrcFlg;
inline bool& IndTrcFlg = Proc.IndTrcFlg;
inline TAddr& CorTrcAdr = Proc.CorTrcAdr;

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
// registers, which are only read.
inline TAddr GetXR(uint8_t RI) {
  if (RI == 0) return 0;
  if (!MTagMode) return XegXR[RI & 7];
  return GetXRMultiple(RI);
}

// A wait loop of one instruction (TCOA *, TCNB *) whose turns change nothing
// but the clock and the counts until Event, the next cycle at which a channel
// can change: the turns before Event are made at once (the clock and the
// instruction and use counts go on as they would), never past the
// instruction limit; nothing is skipped while a trace records, a fetch stop
// watches the loop, a trap is due or a transfer would trap.
void SkipIdleTurns(int64_t Event);

void CPUReset();
void CPUSetOptions();
void ResetProcessorState();  // Proc and the trace text state to their power-on values

// The cycle and the run loop.
void Fetch();
void Execute();
void ProcessCPU();
void ProcessChannels();
void Process();
void Xecute(TAddr ST, bool TE);
void PerformChannelTrap(uint8_t CI);
void SetStopPending(const std::string& SM);
// HPR and HTR: the processor halts ("Press Start").
void Halt();
// A halted processor with an enabled channel trap due is taken out of the
// halt by the trap rather than stopping.
bool HaltAwaitsTrap();
// One level of indirect addressing from Y: the indirect word at Y goes to the
// storage register, its tag to TagsFld; the result is its address less the
// register(s) that tag names.
[[gnu::noinline]] TAddr IndirectAddress(TAddr Y);
// An error E inside an instruction: traced, CPUCheck set, the run ended.
// The caller raises E again.
void ProcessorCheck(const std::exception& E);

}  // namespace orvix::cpu
