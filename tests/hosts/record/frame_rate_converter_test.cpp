// Frames at a sharing site's rate from refreshes at 70 Hz, on a small clock
// whose numbers are easy to follow: 420 ticks a second, a refresh 6 ticks
// (70 Hz), a 60 fps frame 7.
#include "hosts/record/frame_rate_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hosts {
namespace {

// Checks the conversion of refreshes of uneven length into frames of a fixed rate against
// expectations worked out separately from plain interval overlaps. Convert feeds one-byte pictures
// through a converter and collects what its callback receives, while Coverage tells how long each
// refresh is on screen within a frame's window. The parameterised test runs the same refreshes
// unblended and blended; the last test makes the callback fail.
constexpr int64_t kTicks = 420;

struct Converted {
  std::vector<int> frames;  // the one byte of each frame
  std::string error;
};

// Refreshes of one-byte pictures, refresh i showing values[i] for periods[i].
Converted Convert(int fps, bool blend, const std::vector<int>& values, const std::vector<int64_t>& periods) {
  Converted out;
  FrameRateConverter converter(fps, kTicks, blend, [&](const std::vector<uint8_t>& rgb) {
    out.frames.push_back(rgb[0]);
    return std::string();
  });
  for (size_t i = 0; i < values.size() && out.error.empty(); ++i)
    out.error = converter.Add({uint8_t(values[i])}, periods[i]);
  // Skipped after a failed Add, so the first error is the one returned.
  if (out.error.empty()) out.error = converter.Finish();
  return out;
}

struct RateCase {
  int fps;
  std::vector<int64_t> periods;  // 6 a refresh at 70 Hz; a 7 among them as the text mode's are longer
};

class FrameRates : public ::testing::TestWithParam<RateCase> {};

// The refreshes' starts, and how much of [from, to) each covers.
std::vector<double> Coverage(const std::vector<int64_t>& periods, double from, double to) {
  std::vector<double> covered;
  double start = 0;
  for (int64_t p : periods) {
    // The overlap of two intervals, cut at zero where they do not meet. With 6-tick refreshes and
    // the window [7, 14), refresh 0 gives 0, refresh 1 gives 12 - 7 = 5 and refresh 2 gives 14 -
    // 12 = 2.
    covered.push_back(std::max(0.0, std::min(to, start + double(p)) - std::max(from, start)));
    start += double(p);
  }
  return covered;
}

TEST_P(FrameRates, ExactFramesShowTheRefreshOnScreenAndBlendedOnesTheirMix) {
  const RateCase c = GetParam();
  std::vector<int> values;
  // 53 and 256 share no factor, so up to 256 refreshes get distinct bytes (7, 60, 113, ...) and a
  // frame taken from the wrong one shows.
  for (size_t i = 0; i < c.periods.size(); ++i) values.push_back(int((i * 53 + 7) % 256));
  int64_t total = 0;
  for (int64_t p : c.periods) total += p;
  const double frame_ticks = double(kTicks) / c.fps;
  // Rounded up, as a partly filled last frame counts: 71 refreshes are 426 ticks, 50.7 frames of
  // 8.4, so 51.
  const size_t expected_frames = size_t(std::ceil(double(total) / frame_ticks));

  const Converted exact = Convert(c.fps, false, values, c.periods);
  ASSERT_EQ(exact.error, "");
  ASSERT_EQ(exact.frames.size(), expected_frames);
  const Converted blended = Convert(c.fps, true, values, c.periods);
  ASSERT_EQ(blended.error, "");
  ASSERT_EQ(blended.frames.size(), expected_frames);

  for (size_t k = 0; k < expected_frames; ++k) {
    const double instant = double(k) * frame_ticks;
    // A sliver, not a point: at tick 42 the refresh ending there covers nothing and the one
    // starting there is found.
    const std::vector<double> at_instant = Coverage(c.periods, instant, instant + 1e-9);
    const size_t on_screen =
        size_t(std::find_if(at_instant.begin(), at_instant.end(), [](double v) { return v > 0; }) - at_instant.begin());
    EXPECT_EQ(exact.frames[k], values[on_screen]) << "exact frame " << k;

    const std::vector<double> covered = Coverage(c.periods, instant, std::min(double(total), instant + frame_ticks));
    double mix = 0, weight = 0;
    for (size_t i = 0; i < covered.size(); ++i) {
      mix += covered[i] * values[i];
      weight += covered[i];
    }
    // The last frame may be covered only in part (12 of 14 ticks at 30 fps), hence the division by
    // the covered weight.
    EXPECT_NEAR(blended.frames[k], mix / weight, 1.0) << "blended frame " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRates,
                         ::testing::Values(RateCase{60, std::vector<int64_t>(70, 6)},
                                           RateCase{50, std::vector<int64_t>(71, 6)},
                                           RateCase{30, std::vector<int64_t>(23, 6)},
                                           RateCase{60, {7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}}),
                         [](const auto& info) {
                           return std::to_string(info.param.fps) + "fps_" + std::to_string(info.param.periods.size());
                         });

TEST(FrameRateConverter, AWriteFailureStopsTheFrames) {
  int written = 0;
  FrameRateConverter converter(60, kTicks, false, [&](const std::vector<uint8_t>&) {
    return ++written == 3 ? std::string("disk full") : std::string();
  });
  std::string error;
  for (int i = 0; i < 10 && error.empty(); ++i) error = converter.Add({uint8_t(i)}, 6);
  EXPECT_EQ(error, "disk full");
  // Ten refreshes would fill nine frames; the count stays at three only if nothing is written
  // after the failure.
  EXPECT_EQ(written, 3);
}

}  // namespace
}  // namespace hosts
