// Recorded refreshes, decoded by real decoders, against the headless host's
// shots of the same run.
#include <gtest/gtest.h>

#include <algorithm>

#include "record_fixture.h"

namespace testing_support {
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
  ASSERT_EQ(
      Record({file, "--key-after", "0", "--frames", std::to_string(refresh) + "-" + std::to_string(refresh)}).status,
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

// The pixel under the centre of each source pixel's block, for sources of
// `width` x `height` shown in the whole frame.
RgbFrame AtBlockCentres(const RgbFrame& frame, int width, int height) {
  RgbFrame out{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int fx = int((x + 0.5) * frame.width / width), fy = int((y + 0.5) * frame.height / height);
      std::copy_n(&frame.rgb[(size_t(fy) * frame.width + fx) * 3], 3, &out.rgb[(size_t(y) * width + x) * 3]);
    }
  return out;
}

TEST_F(RecordTest, TheHeldClosingScreenIsTheHeadlessTextScreenWithItsCursorBlinking) {
  hosts::HeadlessOptions options;
  options.run.key_after = 0;
  options.text_png = In("text.png");
  std::ostringstream ignored;
  hosts::RunHeadless(options, ignored, ignored);
  const hosts::IndexedImage cursor_on = ReadIndexedPng(options.text_png);
  ASSERT_EQ(cursor_on.width, 720);
  ASSERT_EQ(cursor_on.height, 400);
  // The cursor stands in row 5, column 1 and underlines scan lines 13-14
  // of the blank cell there, over its eight character columns.
  hosts::IndexedImage cursor_off = cursor_on;
  for (int y = 4 * 16 + 13; y <= 4 * 16 + 14; ++y)
    for (int x = 0; x < 8; ++x) cursor_off.pixels[size_t(y) * 720 + x] = 0;
  ASSERT_NE(cursor_off.pixels, cursor_on.pixels);

  // The hold follows the last graphics refresh; the cursor shows for its
  // first 8 refreshes and not for the next 8.
  const uint32_t first_held = kTextRefreshes + kShortestRunFrames + 1;
  struct Held {
    uint32_t refresh;
    const hosts::IndexedImage& expected;
  };
  for (const Held& held : {Held{first_held, cursor_on}, Held{first_held + 7, cursor_on},
                           Held{first_held + 8, cursor_off}, Held{first_held + 16, cursor_on}}) {
    const std::string file = In("closing-" + std::to_string(held.refresh) + ".png");
    const std::string frames = std::to_string(held.refresh) + "-" + std::to_string(held.refresh);
    const CommandResult r = Record({file, "--key-after", "0", "--hold", "1", "--frames", frames});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<RgbFrame> decoded = DecodeFrames(file);
    ASSERT_EQ(decoded.size(), 1u);
    ASSERT_EQ(decoded[0].width, 1600);  // 4:3 at the default scale
    ASSERT_EQ(decoded[0].height, 1200);
    EXPECT_EQ(MeanAbsoluteError(AtBlockCentres(decoded[0], 720, 400), Blocks(held.expected, held.expected, 1, 1)), 0)
        << "refresh " << held.refresh;
  }
}

}  // namespace
}  // namespace testing_support
