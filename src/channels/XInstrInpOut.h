// Input/output instructions: the channel an instruction addresses.
#pragma once
#include "channels/XChanDevs.h"
#include "processor/XInstrDefine.h"

namespace orvix::chan {

// The channel of the instruction's table entry, or, for unit instructions,
// the channel part of the unit address in M's AddrFld.
TChannel& GetChannel(TMachine& M, const itab::TInstruction& I);

// Every select (a read or write, a backspace, a tape mark, a rewind, a sense
// of the printer or punch) to a busy channel holds the processor until the
// channel is free: the instruction is tried again when the next step of any
// channel is done, and counted once. True when the instruction IR is held.
bool HeldByBusyChannel(TMachine& M, const TChannel& Ch, itab::TInstruction& IR);

}  // namespace orvix::chan
