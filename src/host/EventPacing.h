// How often a host with windows lets the interface take its pending events
// when the core asks for it.
//
// While the machine runs, the run loop asks every TrueFact instructions
// (its cadence): at the processor's speed that is hundreds of
// thousands of times a second, and each time the platform polls its event
// sources, which costs more than the thousand instructions in between. So
// while the machine runs the events are taken at most once every Interval
// (a millisecond, well within a screen frame: a press of Start is still
// answered at once); when the machine is stopped, every time.
#pragma once
#include <chrono>

namespace orvix::host {

class TEventPacing {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration Interval = std::chrono::milliseconds(1);

  // Whether the events are to be taken now, Running telling whether the
  // machine runs.
  bool Due(bool Running, Clock::time_point Now);

 private:
  Clock::time_point LastTaken{};
};

}  // namespace orvix::host
