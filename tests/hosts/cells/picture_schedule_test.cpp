#include "hosts/cells/picture_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// 25.175 MHz / (800 x 449): one refresh in picoseconds, rounded.
constexpr pc::Picoseconds kRefresh = 14'268'256'206;

// Which of `count` retraces on time are drawn: '#' drawn, '.' not.
std::string Drawn(int pictures_per_second, int count) {
  hosts::PictureSchedule schedule(pictures_per_second);
  std::string drawn;
  for (int k = 0; k < count; ++k) drawn += schedule.Due(k * kRefresh, k * kRefresh) ? '#' : '.';
  return drawn;
}

TEST(PictureScheduleTest, PicturesPerSecondPickRetraces) {
  EXPECT_EQ(Drawn(35, 12), "#.#.#.#.#.#.");
  EXPECT_EQ(Drawn(70, 6), "######");
  EXPECT_EQ(Drawn(1, 142), "#" + std::string(69, '.') + "#" + std::string(69, '.') + "#.");
  // 20 a second: every 3.5 refreshes, so alternately the 4th and the 3rd.
  EXPECT_EQ(Drawn(20, 15), "#...#..#...#..#");
  // Over 1000 s (70,086 refreshes) 35 a second exactly, though half the
  // refresh rate is 35.04.
  const std::string long_run = Drawn(35, 70086);
  EXPECT_NEAR(double(std::count(long_run.begin(), long_run.end(), '#')), 35000, 1);
}

// A retrace seen after the next one has passed is not drawn: the host then
// draws the newest instead of catching up.
TEST(PictureScheduleTest, RetracesOvertakenWhileWritingAreSkipped) {
  hosts::PictureSchedule schedule(35);
  EXPECT_TRUE(schedule.Due(0, 0));
  EXPECT_FALSE(schedule.Due(2 * kRefresh, 3 * kRefresh + 1));  // seen late
  EXPECT_TRUE(schedule.Due(3 * kRefresh, 3 * kRefresh + 1));   // the newest, on time
  EXPECT_TRUE(schedule.Due(4 * kRefresh, 4 * kRefresh));       // back on the pictures' times
  EXPECT_FALSE(schedule.Due(5 * kRefresh, 5 * kRefresh));
  EXPECT_TRUE(schedule.Due(6 * kRefresh, 6 * kRefresh));
}

// After a long stall the pictures go on from where they are, two refreshes
// apart, not in a burst.
TEST(PictureScheduleTest, AfterAStallNoBurst) {
  hosts::PictureSchedule schedule(35);
  EXPECT_TRUE(schedule.Due(0, 0));
  EXPECT_TRUE(schedule.Due(40 * kRefresh, 40 * kRefresh));
  EXPECT_FALSE(schedule.Due(41 * kRefresh, 41 * kRefresh));
  EXPECT_TRUE(schedule.Due(42 * kRefresh, 42 * kRefresh));
}

}  // namespace
