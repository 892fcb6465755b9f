#include "hosts/record/gif_timing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hosts/record/refresh_timing.h"

namespace {

using hosts::GifDelay;
using hosts::PeriodTicks;

TEST(GifTimingTest, EveryOtherRefreshGetsTwoOrThreeHundredthsAndKeepsRealTime) {
  for (const pc::RefreshTiming& timing : {pc::kGraphicsTiming, pc::kTextTiming}) {
    const int64_t pair = 2 * PeriodTicks(timing);
    int64_t total = 0;
    constexpr int kFrames = 35 * 60;  // a minute
    for (int frame = 0; frame < kFrames; ++frame) {
      const int delay = GifDelay(frame * pair, (frame + 1) * pair);
      ASSERT_TRUE(delay == 2 || delay == 3) << frame << ": " << delay;
      total += delay;
      // never more than half a hundredth away from the real moment
      const double real = double((frame + 1) * pair) / double(hosts::kTicksPerSecond) * 100;
      ASSERT_LE(std::abs(double(total) - real), 0.5) << frame;
    }
  }
}

TEST(GifTimingTest, ALoneRefreshStillLastsTheShortestDelayPlayersHonour) {
  EXPECT_EQ(GifDelay(0, PeriodTicks(pc::kGraphicsTiming)), 2);  // 1.43 hundredths would be 1
}

TEST(GifTimingTest, LongHoldsAreRoundedOnlyOnce) {
  // three seconds of the closing screen after 1.5 refreshes' worth of offset
  const int64_t start = 3 * PeriodTicks(pc::kTextTiming) / 2;
  const int64_t end = start + 3 * hosts::kTicksPerSecond;
  EXPECT_EQ(GifDelay(start, end), 300);
}

}  // namespace
