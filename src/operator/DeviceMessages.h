// Device requests: the script thread and the windows ask a unit to act with
// IOCMSG, handled on the interface thread by the unit's DeviceControl.
#pragma once
#include <cstdint>
#include <string>

namespace orvix {
struct TMachine;
}

namespace orvix::msg {

// Delivers the request to a unit of M (device DA, function AC, number IP, text SS) to the
// interface thread, where the unit's DeviceControl carries it out; a failure
// is shown on the error panel ("I/O operation").
void IOCMSG(TMachine& M, uint16_t DA, uint16_t AC, int32_t IP, const std::string& SS);

}  // namespace orvix::msg
