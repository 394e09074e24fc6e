// The trace window's handler of the script thread's trace lines.
#pragma once
#include "operator/ControlMessages.h"

namespace orvix::trace {

// Appends a script trace line (CCSCRIPTTRACE) to the log of M; every other code
// only lets the interface process its pending events.
void WMTrace(TMachine& M, const msg::TEmcMsg& Msg);

}  // namespace orvix::trace
