// Processor state, register setters, reset and model options, the
// instruction cycle and the run loop.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

#include "machine/Machine.h"
#include "processor/UCPUDefs.h"
#include "processor/XInstrDefine.h"

namespace orvix::cpu {

// The machine's processor state; the names below refer to its members.
inline TProcessorState& Proc = Machine.Proc;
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

// The register setters of the machine's processor (TProcessorState says
// what each does).
inline void SetIC(TAddr NI, TTranCode TC) { Proc.SetIC(NI, TC); }
inline void SetAC(TWord AC) { Proc.SetAC(AC); }
inline void SetAS(TWord AC, TACSign SB) { Proc.SetAS(AC, SB); }
inline void SetMQ(TWord MQ) { Proc.SetMQ(MQ); }
inline void SetSI(TWord NI) { Proc.SetSI(NI); }
inline void SetXR(uint8_t RI, TAddr XV) { Proc.SetXR(RI, XV); }
inline TAddr GetXR(uint8_t RI) { return Proc.GetXR(RI); }

// A wait loop of one instruction (TCOA *, TCNB *) whose turns change nothing
// but the clock and the counts until Event, the next cycle at which a channel
// can change: the turns before Event are made at once (the clock and the
// instruction and use counts go on as they would), never past the
// instruction limit; nothing is skipped while a trace records, a fetch stop
// watches the loop, a trap is due or a transfer would trap.
void SkipIdleTurns(TMachine& M, int64_t Event);

void CPUReset(TMachine& M);
void CPUSetOptions(TMachine& M);

// The cycle and the run loop.
void Fetch(TMachine& M);
void Execute(TMachine& M);
void ProcessCPU(TMachine& M);
void ProcessChannels(TMachine& M);
void Process(TMachine& M);
void Xecute(TMachine& M, TAddr ST, bool TE);
void PerformChannelTrap(TMachine& M, uint8_t CI);
// The run of M stops at the end of this step with the message "Stopped - SM".
void SetStopPending(TMachine& M, const std::string& SM);
// HPR and HTR: the processor halts ("Press Start").
void Halt(TMachine& M);
// A halted processor with an enabled channel trap due is taken out of the
// halt by the trap rather than stopping.
bool HaltAwaitsTrap(const TMachine& M);
// One level of indirect addressing from Y: the indirect word at Y goes to the
// storage register, its tag to TagsFld; the result is its address less the
// register(s) that tag names.
[[gnu::noinline]] TAddr IndirectAddress(TMachine& M, TAddr Y);
// An error E inside an instruction: traced, CPUCheck set, the run ended.
// The caller raises E again.
void ProcessorCheck(TMachine& M, const std::exception& E);

}  // namespace orvix::cpu
