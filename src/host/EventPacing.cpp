/*
 * Spaces out event taking during a run; a refused call leaves LastTaken unmoved.
 */
#include "host/EventPacing.h"

namespace orvix::host {

bool TEventPacing::Due(bool Running, Clock::time_point Now) {
  if (Running && Now - LastTaken < Interval) return false;
  LastTaken = Now;
  return true;
}

}  // namespace orvix::host
