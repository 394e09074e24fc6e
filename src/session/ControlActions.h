// What the interface thread does with each control code.
#pragma once
#include "operator/ControlMessages.h"

namespace orvix::msg {

// Runs one control message on machine Mach (the handler BuildMachine installs).
void WMEMCMSG(TMachine& Mach, const TEmcMsg& Msg);

}  // namespace orvix::msg
