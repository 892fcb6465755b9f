// The delays that APNG and GIF players go by, read back from the files.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "record_fixture.h"

namespace record_test {
namespace {

// --key-after 0 --hold 1: the start-up fade and 70 held refreshes in text
// mode, the shortest run in the graphics mode.
constexpr uint32_t kTextShown = kTextRefreshes + 70;
constexpr uint32_t kGraphicsShown = kShortestRunFrames;
// 900 x 449 dots at 28.322 MHz and 800 x 449 at 25.175 MHz.
constexpr double kTextPeriod = 900.0 * 449 / 28'322'000;
constexpr double kGraphicsPeriod = 800.0 * 449 / 25'175'000;
constexpr double kRealSeconds = kTextShown * kTextPeriod + kGraphicsShown * kGraphicsPeriod;

const std::vector<std::string> kShortRun = {"--key-after", "0", "--hold", "1", "--scale", "1"};

// How many refreshes of `period` make `delay`; 0 when no whole number does.
uint32_t WholeRefreshes(double delay, double period) {
  const double count = std::round(delay / period);
  return std::abs(delay / period - count) < 1e-6 * count ? uint32_t(count) : 0;
}

std::vector<std::string> Plus(std::vector<std::string> args, const std::string& file) {
  args.insert(args.begin(), file);
  return args;
}

TEST_F(RecordTest, ApngDelaysAreTheRefreshPeriodsWithRepeatsMerged) {
  const std::string file = In("t.png");
  ASSERT_EQ(Record(Plus(kShortRun, file)).status, 0);
  const ApngTiming timing = ReadApngTiming(file);
  ASSERT_FALSE(timing.frames.empty());
  EXPECT_EQ(timing.frames_announced, timing.frames.size());
  EXPECT_EQ(DecodeFrames(file).size(), timing.frames.size());

  double seconds = 0;
  uint32_t text = 0, graphics = 0;
  for (const ApngFrameControl& f : timing.frames) {
    const double delay = double(f.delay_num) / f.delay_den;
    seconds += delay;
    // each frame lasts a whole number of one mode's refreshes
    const uint32_t in_text = WholeRefreshes(delay, kTextPeriod), in_graphics = WholeRefreshes(delay, kGraphicsPeriod);
    EXPECT_TRUE(in_text || in_graphics) << f.delay_num << "/" << f.delay_den << " is no whole number of refreshes";
    (in_text ? text : graphics) += in_text ? in_text : in_graphics;
  }
  EXPECT_EQ(text, kTextShown);
  EXPECT_EQ(graphics, kGraphicsShown);
  EXPECT_NEAR(seconds, kRealSeconds, 1e-6 * kRealSeconds);
  // The held closing screen changes with each half of the cursor's blink:
  // frames of 8 text refreshes, the last one the 6 left of 70, exactly so
  // in 16-bit terms, a refresh being 127/8901 s.
  ASSERT_GE(timing.frames.size(), 9u);
  for (size_t i = timing.frames.size() - 9; i < timing.frames.size(); ++i) {
    const ApngFrameControl& f = timing.frames[i];
    const uint32_t refreshes = i == timing.frames.size() - 1 ? 6 : 8;
    EXPECT_EQ(uint64_t(f.delay_num) * 8901, uint64_t(refreshes) * 127 * f.delay_den) << f.delay_num << "/" << f.delay_den;
  }
  EXPECT_LT(timing.frames.size(), size_t(kTextShown + kGraphicsShown));
}

TEST_F(RecordTest, GifDelaysAddUpToRealTime) {
  const std::string file = In("t.gif");
  ASSERT_EQ(Record(Plus(kShortRun, file)).status, 0);
  const std::vector<int> delays = ReadGifDelays(file);
  ASSERT_FALSE(delays.empty());
  for (int delay : delays) EXPECT_GE(delay, 2);
  // every other refresh at most, and repeats merged
  EXPECT_LE(delays.size(), size_t((kTextShown + kGraphicsShown + 1) / 2));
  const int total = std::accumulate(delays.begin(), delays.end(), 0);
  EXPECT_NEAR(total / 100.0, kRealSeconds, 0.01);  // to the nearest hundredth
  EXPECT_EQ(DecodeFrames(file).size(), delays.size());
}

TEST_F(RecordTest, ARangeKeepsItsOwnClockAndSkipsNothingInside) {
  // 30 graphics refreshes of the animation: no repeats, 15 GIF frames.
  const std::string gif = In("r.gif"), png = In("r.png");
  const std::vector<std::string> range = {"--key-after", "100", "--scale", "1", "--frames", "120-149"};
  ASSERT_EQ(Record(Plus(range, gif)).status, 0);
  ASSERT_EQ(Record(Plus(range, png)).status, 0);
  const std::vector<int> delays = ReadGifDelays(gif);
  EXPECT_EQ(delays.size(), 15u);
  EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0), 43);  // 30 x 14.268 ms = 42.8 hundredths
  const ApngTiming timing = ReadApngTiming(png);
  ASSERT_EQ(timing.frames.size(), 30u);
  for (const ApngFrameControl& f : timing.frames) EXPECT_EQ(f.delay_num * 37356, 533 * f.delay_den);
}

}  // namespace
}  // namespace record_test
