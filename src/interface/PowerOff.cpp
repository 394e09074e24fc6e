#include "interface/PowerOff.h"

#include "channels/Device.h"
#include "channels/XChanDevs.h"

namespace orvix {

void DetachTapeDrives() {
  int32_t DI = 0;
  while (chan::TDevice* D = chan::GetNextDevice(DI, chan::DT729))
    if (D->DataSize() > 1) D->DetachFile();
}

}  // namespace orvix
