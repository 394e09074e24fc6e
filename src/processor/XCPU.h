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
