// Videos for sharing sites and the CRT look, read back through libavcodec
// (lossless RGB .mkv) against the recording of every refresh and against
// the look drawn from the headless host's shot.
#include <gtest/gtest.h>

#include <cmath>

#include "hosts/display/crt_look.h"
#include "platform/pc/vga_timing.h"
#include "record_fixture.h"

namespace testing_support {
namespace {

// The period is the dots in one whole refresh, blanking included, over the dot clock. 800 x 449
// dots at 25,175,000 Hz make 359,200 / 25,175,000 s, about 14.268 ms.
double PeriodSeconds(const pc::RefreshTiming& t) {
  return double(t.dots_per_line * t.lines_per_frame) / double(t.dot_clock_hz);
}

// The shortest run with one second of the closing screen: the text fade's
// refreshes, the graphics ones, then text again.
const std::vector<std::string> kShortRun = {"--key-after", "0", "--hold", "1", "--scale", "1"};

TEST_F(RecordTest, SixtyFiftyAndThirtyFpsFramesAreTheRefreshOnScreenAtTheirInstant) {
  std::vector<std::string> args = kShortRun;
  // The output path goes first so that args[0] can be swapped for each rate's own file in the loop
  // below.
  args.insert(args.begin(), In("every.mkv"));
  ASSERT_EQ(Record(args).status, 0);
  const std::vector<RgbFrame> refreshes = DecodeFrames(In("every.mkv"));
  // Without refreshes beyond the fade and the graphics run, the closing text screen would go
  // unchecked.
  ASSERT_GT(refreshes.size(), kTextRefreshes + kShortestRunFrames);
  // Refresh i began at starts[i], the text mode's refreshes a little
  // longer than the graphics mode's.
  std::vector<double> starts = {0};
  // The step from start i-1 to start i is as long as refresh i-1 lasts, so the mode of i-1 picks
  // the period, not that of i.
  for (size_t i = 1; i < refreshes.size(); ++i) {
    const bool text = i - 1 < kTextRefreshes || i - 1 >= kTextRefreshes + kShortestRunFrames + 1;
    starts.push_back(starts.back() + PeriodSeconds(text ? pc::kTextTiming : pc::kGraphicsTiming));
  }
  for (int fps : {60, 50, 30}) {
    const std::string file = In(std::to_string(fps) + ".mkv");
    args[0] = file;
    args.push_back("--fps");
    args.push_back(std::to_string(fps));
    const CommandResult r = Record(args);
    // Drops the --fps pair just added, so that the next rate does not inherit it.
    args.resize(args.size() - 2);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<RgbFrame> frames = DecodeFrames(file);
    // starts holds beginnings only, so the last refresh, a text one, has to add its own period to
    // reach the end of the recording.
    const double length = starts.back() + PeriodSeconds(pc::kTextTiming);
    // Frame k stands for the instant k/fps, and each such instant before the end needs a frame, so
    // a part of a frame left over counts as a whole one.
    ASSERT_EQ(frames.size(), size_t(std::ceil(length * fps))) << fps;
    size_t on_screen = 0;
    // on_screen only moves forward, as the instants k/fps grow with k. A refresh that starts
    // exactly at the instant counts as shown. At 30 fps frame 1 falls at 33.3 ms: refresh 2 began
    // at 28.5 ms and refresh 3 begins at 42.8 ms, so refresh 2 is expected.
    for (size_t k = 0; k < frames.size(); ++k) {
      while (on_screen + 1 < starts.size() && starts[on_screen + 1] <= double(k) / fps) ++on_screen;
      ASSERT_EQ(MeanAbsoluteError(frames[k], refreshes[on_screen]), 0) << fps << " fps, frame " << k;
    }
  }
}

TEST_F(RecordTest, BlendedFramesMixTheRefreshesTheyCover) {
  // Refreshes 120-130 of the fade to black: each one darker.
  std::vector<std::string> args = {In("every.mkv"), "--key-after", "0", "--scale", "1", "--frames", "120-140"};
  ASSERT_EQ(Record(args).status, 0);
  const std::vector<RgbFrame> refreshes = DecodeFrames(In("every.mkv"));
  args[0] = In("blend.mkv");
  args.insert(args.end(), {"--fps", "60", "--blend"});
  ASSERT_EQ(Record(args).status, 0);
  const std::vector<RgbFrame> frames = DecodeFrames(In("blend.mkv"));
  // Both ends of 120-140 are recorded, which makes 21.
  ASSERT_EQ(refreshes.size(), 21u);
  const double period = PeriodSeconds(pc::kGraphicsTiming);
  // 21 refreshes of 14.268 ms last 299.6 ms, or 17.98 frames at 60 fps, which rounds up to 18.
  ASSERT_EQ(frames.size(), size_t(std::ceil(21 * period * 60)));
  // The last frame is left out: it runs to 300 ms but the refreshes end at 299.6 ms, so the
  // weights below would not add up to one.
  for (size_t k = 0; k + 1 < frames.size(); ++k) {
    // The mean of the refreshes in [k/60, (k+1)/60), by time.
    RgbFrame mix = frames[k];
    std::vector<double> sum(mix.rgb.size(), 0);
    for (size_t i = 0; i < refreshes.size(); ++i) {
      // The overlap of the frame's interval with the refresh's, held at zero where they do not
      // meet; times 60 it becomes a share of the frame. Frame 0 ends at 16.667 ms, so refresh 0
      // weighs 14.268 x 0.06 = 0.856 and refresh 1 the other 0.144.
      const double covered = std::max(0.0, std::min((k + 1) / 60.0, (i + 1) * period) - std::max(k / 60.0, i * period));
      for (size_t b = 0; b < sum.size(); ++b) sum[b] += covered * 60 * refreshes[i].rgb[b];
    }
    for (size_t b = 0; b < sum.size(); ++b) mix.rgb[b] = uint8_t(std::lround(sum[b]));
    // A mean error below half a code leaves room for rounding in the converter's own arithmetic.
    EXPECT_LT(MeanAbsoluteError(frames[k], mix), 0.5) << "frame " << k;
    // The index is the refresh on screen when frame k begins, at about 70.086 refreshes a second.
    // A converter that merely picked that refresh would give an error of zero here.
    EXPECT_GT(MeanAbsoluteError(frames[k], refreshes[size_t(k * 70.086 / 60)]), 0) << "frame " << k << " is mixed";
  }
}

TEST_F(RecordTest, TheCrtLookIsTheShotDrawnByTheLook) {
  constexpr uint32_t kKeyAfter = 100, kFrame = 80;
  const uint32_t refresh = RefreshShowing(kFrame);
  // A range whose two ends are the same refresh records exactly one frame.
  const std::string range = std::to_string(refresh) + "-" + std::to_string(refresh);
  ASSERT_EQ(
      Record({In("crt.mkv"), "--key-after", std::to_string(kKeyAfter), "--look", "crt", "--frames", range}).status, 0);
  const std::vector<RgbFrame> frames = DecodeFrames(In("crt.mkv"));
  ASSERT_EQ(frames.size(), 1u);
  const hosts::IndexedImage shot = Shot(kFrame, kKeyAfter);
  // The size recorded when no --scale is given. It is also 320 x 200 in blocks of 5 by 6, so the
  // sharp picture at the end can be compared at the same size.
  std::vector<uint32_t> drawn(1600 * 1200);
  hosts::CrtRenderer().Draw(shot, hosts::Rect{0, 0, 1600, 1200}, drawn.data(), 1600);
  RgbFrame expected{1600, 1200, std::vector<uint8_t>(drawn.size() * 3)};
  for (size_t i = 0; i < drawn.size(); ++i) {
    // The renderer's pixels hold red in bits 16-23, green in 8-15 and blue in 0-7; the casts cut
    // off everything above the wanted byte.
    expected.rgb[3 * i] = uint8_t(drawn[i] >> 16);
    expected.rgb[3 * i + 1] = uint8_t(drawn[i] >> 8);
    expected.rgb[3 * i + 2] = uint8_t(drawn[i]);
  }
  // The recording is lossless RGB, so even one code of difference in one channel is a failure.
  EXPECT_EQ(MeanAbsoluteError(frames[0], expected), 0);
  // And it is not the sharp picture.
  EXPECT_GT(MeanAbsoluteError(frames[0], Blocks(shot, shot, 5, 6)), 5);
}

TEST_F(RecordTest, RatesAndLooksAreRefusedWhereTheFormatCannotTakeThem) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // In each case args[0] is the output file and args[1] the option at issue, which is why args[1]
  // labels the failures.
  const Case cases[] = {
      {{In("a.gif"), "--fps", "60"}, "use .mp4, .webm or .mkv"},
      {{In("a.png"), "--look", "crt"}, "use .mp4, .webm or .mkv"},
      {{In("a.mp4"), "--fps", "45"}, "60, 50 or 30"},
      {{In("a.mp4"), "--blend"}, "--blend needs --fps"},
      {{In("a.mp4"), "--look", "tv"}, "sharp, crt or crt-grille"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Record(c.args);
    EXPECT_EQ(r.status, 2) << c.args[1];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A refused command must leave no output file behind, not even an empty one.
    EXPECT_TRUE(Files().empty()) << c.args[1];
  }
}

}  // namespace
}  // namespace testing_support
