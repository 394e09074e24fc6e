/*
 * Detaches the file of each DT729 device whose DataSize exceeds one, ending at the first failure
 * unless told to pass over it.
 */
#include "interface/PowerOff.h"

#include <exception>

#include "channels/Device.h"
#include "channels/XChanDevs.h"

namespace orvix {

void DetachTapeDrives(bool PassOverFailures) {
  int32_t DI = 0;
  while (chan::TDevice* D = chan::GetNextDevice(DI, chan::DT729)) {
    if (D->DataSize() <= 1) continue;
    try {
      D->DetachFile();
    } catch (const std::exception&) {
      if (!PassOverFailures) throw;
    }
  }
}

}  // namespace orvix
