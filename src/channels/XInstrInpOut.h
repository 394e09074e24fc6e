// Input/output instructions: the channel an instruction addresses.
#pragma once
#include "channels/XChanDevs.h"
#include "processor/XInstrDefine.h"

namespace orvix::chan {

// The channel of the instruction's table entry, or, for unit instructions,
// the channel part of the unit address in AddrFld.
TChannel& GetChannel(const itab::TInstruction& I);

}  // namespace orvix::chan
