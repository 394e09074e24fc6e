// What the interface thread does with each control code.
#pragma once
#include "operator/ControlMessages.h"

namespace orvix {
struct TViews;
}

namespace orvix::msg {

// Runs one control message on machine Mach and its window models V (the
// handler BuildMachine installs) and returns its answer (EMCMSG's).
std::string WMEMCMSG(TMachine& Mach, TViews& V, const TEmcMsg& Msg);

}  // namespace orvix::msg
