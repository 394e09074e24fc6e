/*
 * Carries a device request to its unit on the interface thread and turns a standard exception
 * thrown on the way into an error panel.
 */
#include "operator/DeviceMessages.h"

#include "channels/Device.h"
#include "channels/XChanDevs.h"
#include "operator/ErrorPanel.h"
#include "base/Host.h"

namespace orvix::msg {

namespace {

// The control window's handler of a device request.
void WMIOCMSG(TMachine& M, const chan::TIOControl& Ctl) {
  try {
    M.Registry.GetDeviceRef(Ctl.DevAddr, true)->DeviceControl(Ctl);
    Host().ProcessMessages();
  } catch (const std::exception& E) {
    ShowErrorPanel(M.Control, "I/O operation", E.what());
  }
}

}  // namespace

void IOCMSG(TMachine& M, uint16_t DA, uint16_t AC, int32_t IP, const std::string& SS) {
  // An empty text becomes a null pointer; otherwise the record points at the caller's own string,
  // so both must outlive the handler.
  const chan::TIOControl Ctl{DA, AC, IP, SS.empty() ? nullptr : &SS};
  Host().RunOnInterfaceThread([&M, &Ctl] { WMIOCMSG(M, Ctl); });
}

}  // namespace orvix::msg
