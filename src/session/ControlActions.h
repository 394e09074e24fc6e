// What the interface thread does with each control code.
#pragma once
#include "operator/ControlMessages.h"

namespace orvix::msg {

// Runs one control message (the handler BuildMachine installs).
void WMEMCMSG(const TEmcMsg& Msg);

}  // namespace orvix::msg
