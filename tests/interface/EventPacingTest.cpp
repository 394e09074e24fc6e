/*
 * Hands chosen times to TEventPacing::Due, so the tests need no waiting, and checks that a running
 * machine is held to one turn per interval while a stopped one is not.
 */
#include <gtest/gtest.h>

#include "host/EventPacing.h"

namespace orvix::test {
namespace {

using host::TEventPacing;
using std::chrono::microseconds;

TEST(EventPacingTest, WhileTheMachineRunsEventsAreTakenAtMostOnceAnInterval) {
  TEventPacing P;
  const TEventPacing::Clock::time_point T0 = TEventPacing::Clock::now();
  EXPECT_TRUE(P.Due(true, T0));
  EXPECT_FALSE(P.Due(true, T0 + microseconds(1)));
  EXPECT_FALSE(P.Due(true, T0 + TEventPacing::Interval - microseconds(1)));
  EXPECT_TRUE(P.Due(true, T0 + TEventPacing::Interval));
  // The wait counts from the last accepted time, T0 + Interval, not from T0.
  EXPECT_FALSE(P.Due(true, T0 + TEventPacing::Interval + microseconds(999)));
}

TEST(EventPacingTest, AStoppedMachineHasTheEventsTakenEveryTime) {
  TEventPacing P;
  const TEventPacing::Clock::time_point T0 = TEventPacing::Clock::now();
  EXPECT_TRUE(P.Due(true, T0));
  EXPECT_TRUE(P.Due(false, T0));
  EXPECT_TRUE(P.Due(false, T0 + microseconds(1)));
  EXPECT_FALSE(P.Due(true, T0 + microseconds(2))) << "the last time counts";
}

}  // namespace
}  // namespace orvix::test
