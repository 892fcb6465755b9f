// Recorded refreshes, decoded by real decoders, against the headless host's
// shots of the same run.
#include <gtest/gtest.h>

#include "record_fixture.h"

namespace record_test {
namespace {

struct FormatCase {
  const char* extension;
  bool lossless;
};

class RecordedFrameTest : public RecordTest, public ::testing::WithParamInterface<FormatCase> {};

constexpr uint32_t kKeyAfter = 100;
constexpr uint32_t kAnimationFrame = 80;  // between the fade-in (to 65) and the key

TEST_P(RecordedFrameTest, AnAnimationRefreshShowsTheShotOfTheFrameBeforeIt) {
  const std::string file = In(std::string("a.") + GetParam().extension);
  const uint32_t refresh = RefreshShowing(kAnimationFrame);
  const CommandResult r = Record({file, "--key-after", std::to_string(kKeyAfter), "--frames",
                                  std::to_string(refresh) + "-" + std::to_string(refresh + 1)});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<RgbFrame> frames = DecodeFrames(file);
  ASSERT_FALSE(frames.empty());
  ASSERT_EQ(frames[0].width, 1600);
  ASSERT_EQ(frames[0].height, 1200);

  auto expected = [&](uint32_t frame) {
    const hosts::IndexedImage shot = Shot(frame, kKeyAfter);
    return Blocks(shot, shot, 5, 6);  // the default scale: 5x6 blocks
  };
  const RgbFrame drawn = expected(kAnimationFrame);
  const double error = MeanAbsoluteError(frames[0], drawn);
  if (GetParam().lossless) {
    EXPECT_EQ(error, 0);
    return;
  }
  // Lossy: close overall, and where the frames before and after differ from
  // it (the balls and the scroller have moved), far closer to it than to them.
  EXPECT_LT(error, 2);
  for (const uint32_t neighbour : {kAnimationFrame - 1, kAnimationFrame + 1}) {
    const RgbFrame other = expected(neighbour);
    const double to_drawn = MeanAbsoluteErrorWhereDiffering(frames[0], drawn, other);
    const double to_other = MeanAbsoluteErrorWhereDiffering(frames[0], other, drawn);
    EXPECT_LT(4 * to_drawn, to_other) << neighbour;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordedFrameTest,
                         ::testing::Values(FormatCase{"png", true}, FormatCase{"gif", true}, FormatCase{"mkv", true},
                                           FormatCase{"mp4", false}, FormatCase{"webm", false}),
                         [](const auto& info) { return std::string(info.param.extension); });

class LosslessFadeTest : public RecordTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LosslessFadeTest, AFadeInRefreshShowsTheFrameBeforeInTheNextFramesPalette) {
  constexpr uint32_t kFadeFrame = 30;
  const std::string file = In(std::string("f.") + GetParam());
  const uint32_t refresh = RefreshShowing(kFadeFrame);
  ASSERT_EQ(Record({file, "--key-after", "0", "--frames", std::to_string(refresh) + "-" + std::to_string(refresh)})
                .status,
            0);
  const std::vector<RgbFrame> frames = DecodeFrames(file);
  ASSERT_EQ(frames.size(), 1u);
  const hosts::IndexedImage drawn = Shot(kFadeFrame, 0);
  const hosts::IndexedImage next = Shot(kFadeFrame + 1, 0);
  ASSERT_NE(drawn.palette, next.palette);  // one fade step apart
  EXPECT_EQ(MeanAbsoluteError(frames[0], Blocks(drawn, next, 5, 6)), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessFadeTest, ::testing::Values("png", "mkv"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(RecordTest, TheHeldClosingScreenIsTheHeadlessTextScreenIn5x6Blocks) {
  // Scale 10 makes text pixels exact too. A one-second hold adds 70 refreshes.
  const uint32_t last = kTextRefreshes + kShortestRunFrames + 70;
  const std::string file = In("closing.png");
  const CommandResult r = Record({file, "--key-after", "0", "--hold", "1", "--scale", "10", "--frames",
                                  std::to_string(last) + "-" + std::to_string(last)});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<RgbFrame> frames = DecodeFrames(file);
  ASSERT_EQ(frames.size(), 1u);
  ASSERT_EQ(frames[0].width, 3200);

  hosts::HeadlessOptions options;
  options.run.key_after = 0;
  options.text_png = In("text.png");
  std::ostringstream ignored;
  hosts::RunHeadless(options, ignored, ignored);
  const hosts::IndexedImage text = ReadIndexedPng(options.text_png);
  ASSERT_EQ(text.width, 640);
  EXPECT_EQ(MeanAbsoluteError(frames[0], Blocks(text, text, 5, 6)), 0);
}

}  // namespace
}  // namespace record_test
