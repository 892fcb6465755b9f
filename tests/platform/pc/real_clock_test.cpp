// The real clock the window host runs on.
#include <gtest/gtest.h>

#include "platform/pc/clock.h"

namespace {

TEST(RealClockTest, WaitUntilReturnsOnlyOnceTheDeadlineHasPassed) {
  pc::RealClock clock;
  const pc::Picoseconds now = clock.Now();
  // Deadlines in the past, a picosecond and a nanosecond and a bit ahead
  // (finer than the clock's own nanoseconds), and two milliseconds ahead.
  for (pc::Picoseconds ahead :
       {pc::Picoseconds(-1'000'000), pc::Picoseconds(1), pc::Picoseconds(1001), 2 * pc::kPicosecondsPerMillisecond}) {
    const pc::Picoseconds deadline = clock.Now() + ahead;
    clock.WaitUntil(deadline);
    EXPECT_GE(clock.Now(), deadline) << ahead;
  }
  EXPECT_GE(clock.Now() - now, 2 * pc::kPicosecondsPerMillisecond);
}

}  // namespace
