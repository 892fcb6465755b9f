// The delays that APNG and GIF players go by, read back from the files.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "hosts/record/apng_encoder.h"
#include "record_fixture.h"

namespace testing_support {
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

std::vector<std::string> Plus(std::vector<std::string> args, const std::string& file) {
  args.insert(args.begin(), file);
  return args;
}

// The real moments, in ms from the start, at which the refreshes of the
// short run end.
std::vector<double> RefreshEnds() {
  std::vector<double> ends;
  double now = 0;
  auto add = [&](uint32_t count, double period) {
    for (uint32_t i = 0; i < count; ++i) ends.push_back(now += 1000 * period);
  };
  add(kTextRefreshes, kTextPeriod);
  add(kShortestRunFrames, kGraphicsPeriod);
  add(kTextShown - kTextRefreshes, kTextPeriod);
  return ends;
}

TEST_F(RecordTest, ApngDelaysAreWholeMillisecondsEndingEachFrameAtItsRealMoment) {
  const std::string file = In("t.png");
  ASSERT_EQ(Record(Plus(kShortRun, file)).status, 0);
  const ApngTiming timing = ReadApngTiming(file);
  ASSERT_FALSE(timing.frames.empty());
  EXPECT_EQ(timing.frames_announced, timing.frames.size());
  EXPECT_EQ(DecodeFrames(file).size(), timing.frames.size());
  EXPECT_LT(timing.frames.size(), size_t(kTextShown + kGraphicsShown));  // repeats merged

  // Every frame ends within half a millisecond of the end of a refresh,
  // later than the one before: no rounding error piles up.
  const std::vector<double> ends = RefreshEnds();
  size_t next_end = 0;
  uint32_t total = 0;
  for (const ApngFrameControl& f : timing.frames) {
    ASSERT_EQ(f.delay_den, 1000);
    total += f.delay_num;
    while (next_end < ends.size() && ends[next_end] < total - 0.5) ++next_end;
    ASSERT_LT(next_end, ends.size()) << total;
    EXPECT_LE(std::abs(ends[next_end] - total), 0.5) << "frame ending at " << total << " ms";
    ++next_end;
  }
  EXPECT_NEAR(total, 1000 * kRealSeconds, 0.5);
  EXPECT_EQ(next_end, ends.size());
  // The held closing screen changes with each half of the cursor's blink:
  // frames of 8 text refreshes, the last one the 6 left of 70.
  ASSERT_GE(timing.frames.size(), 9u);
  for (size_t i = timing.frames.size() - 9; i < timing.frames.size(); ++i) {
    const uint32_t refreshes = i == timing.frames.size() - 1 ? 6 : 8;
    EXPECT_NEAR(timing.frames[i].delay_num, 1000 * refreshes * kTextPeriod, 1) << i;
  }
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
  // Frame k ends at the millisecond nearest k x 14.268 ms.
  uint32_t total = 0;
  for (size_t k = 0; k < timing.frames.size(); ++k) {
    total += timing.frames[k].delay_num;
    EXPECT_EQ(total, std::lround(1000 * (k + 1) * kGraphicsPeriod)) << k;
  }
}

TEST_F(RecordTest, AStillPictureLongerThanADelayCanStateBecomesFramesThatFit) {
  // 100 s of one text screen, handed to the encoder directly: 7009
  // refreshes of 14.268 ms.
  constexpr int kRefreshes = 7009;
  hosts::IndexedImage screen;
  screen.width = 720;
  screen.height = 400;
  screen.pixels.assign(size_t(screen.width) * screen.height, 7);
  const std::string file = In("still.png");
  hosts::ApngEncoder encoder;
  ASSERT_EQ(encoder.Open(file, hosts::FrameSizeForScale(1)), "");
  for (int i = 0; i < kRefreshes; ++i) ASSERT_EQ(encoder.Add(screen, pc::kTextTiming), "");
  ASSERT_EQ(encoder.Finish(), "");

  const ApngTiming timing = ReadApngTiming(file);
  ASSERT_EQ(timing.frames.size(), 2u);
  EXPECT_GT(timing.frames[0].delay_num, 65535 - 15);  // as many refreshes as fit
  EXPECT_EQ(timing.frames[0].delay_num + timing.frames[1].delay_num, std::lround(1000 * kRefreshes * kTextPeriod));
  EXPECT_EQ(timing.frames[1].width * timing.frames[1].height, 1u);  // nothing changed
}

}  // namespace
}  // namespace testing_support
