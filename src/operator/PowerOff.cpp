/*
 * Walks the tape drives and detaches each loaded one, either rethrowing the first failure or
 * collecting the messages.
 */
#include "operator/PowerOff.h"

#include <exception>

#include "channels/Device.h"
#include "channels/XChanDevs.h"
#include "machine/Machine.h"

namespace orvix {

std::vector<std::string> DetachTapeDrives(TMachine& M, bool PassOverFailures, bool KeepScratch) {
  std::vector<std::string> Failures;
  int32_t DI = 0;
  while (chan::TDevice* D = M.Registry.GetNextDevice(DI, chan::DT729)) {
    if (D->DataSize() <= 1) continue;
    // With the changed mark cleared first, the detach finds nothing to write back.
    if (D->FScratch && !KeepScratch) D->Modified = false;
    try {
      D->DetachFile();
    } catch (const std::exception& E) {
      if (!PassOverFailures) throw;
      // The walk then goes on with the next drive.
      Failures.push_back(E.what());
    }
  }
  return Failures;
}

}  // namespace orvix
