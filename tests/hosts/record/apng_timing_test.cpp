/*
 * Checks that the delays given to recorded refreshes are whole milliseconds which keep up with
 * real time, and that the number of frames compressed at once stays within a limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hosts/record/apng_encoder.h"
#include "hosts/record/refresh_timing.h"

namespace {

using hosts::ApngDelayMs;
using hosts::PeriodTicks;

TEST(ApngTimingTest, EachRefreshGetsFourteenOrFifteenMillisecondsAndKeepsRealTime) {
  for (const pc::RefreshTiming& timing : {pc::kGraphicsTiming, pc::kTextTiming}) {
    const int64_t period = PeriodTicks(timing);
    int64_t total = 0;
    constexpr int kRefreshes = 70 * 60;  // a minute
    for (int refresh = 0; refresh < kRefreshes; ++refresh) {
      // A refresh lasts about 14.27 ms. A constant 14 would lag by more than half a millisecond
      // after two refreshes, so the delay depends on where the refresh starts and ends.
      const int64_t delay = ApngDelayMs(refresh * period, (refresh + 1) * period);
      ASSERT_TRUE(delay == 14 || delay == 15) << refresh << ": " << delay;
      total += delay;
      // never more than half a millisecond away from the real moment
      const double real = double((refresh + 1) * period) / double(hosts::kTicksPerSecond) * 1000;
      ASSERT_LE(std::abs(double(total) - real), 0.5) << refresh;
    }
  }
}

TEST(ApngTimingTest, MergedRefreshesAreRoundedOnlyOnce) {
  // 210 text refreshes (three seconds of the closing screen) after 44
  const int64_t period = PeriodTicks(pc::kTextTiming);
  // About 2996.29 ms, so 2996; 210 separately rounded refreshes of 14 would give 2940.
  EXPECT_EQ(ApngDelayMs(44 * period, 254 * period), std::lround(210 * 1000 * 900.0 * 449 / 28'322'000));
}

TEST(ApngTimingTest, FramesCompressedAtOnceStayWithinTheBudgetButNeverNone) {
  for (int scale : {1, 5, 10, 20}) {
    const hosts::FrameSize size = hosts::FrameSizeForScale(scale);
    const size_t at_once = hosts::FramesCompressedAtOnce(size);
    EXPECT_GE(at_once, 1u);
    // A single frame may exceed the budget, since one must always be compressed.
    if (at_once > 1) {
      EXPECT_LE(at_once * size_t(size.width) * size_t(size.height), size_t(64) << 20) << scale;
    }
  }
}

}  // namespace
