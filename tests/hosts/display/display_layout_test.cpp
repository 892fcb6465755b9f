#include "hosts/display/display_layout.h"

#include <gtest/gtest.h>

namespace {

using hosts::Layout;
using hosts::Rect;
using hosts::Size;

constexpr Size kGraphics{320, 200};
constexpr Size kText{720, 400};
constexpr Size kNoLimit{16384, 16384};

TEST(DisplayLayoutTest, FourByThreeIsCentredAndLetterboxed) {
  struct Case {
    Size output;
    Rect expected;
  };
  const Case cases[] = {
      {{1280, 960}, {0, 0, 1280, 960}},
      {{1920, 1080}, {240, 0, 1440, 1080}},  // pillarboxed
      {{1000, 1000}, {0, 125, 1000, 750}},   // letterboxed
      {{801, 600}, {0, 0, 800, 600}},
  };
  for (const Case& c : cases) EXPECT_EQ(hosts::FitFourByThree(c.output), c.expected) << c.output.width;
}

TEST(DisplayLayoutTest, SmoothScalingEnlargesToTheNextWholeMultipleOfTheSource) {
  struct Case {
    Size output, source;
    Size max_texture;
    Layout expected;
  };
  const Case cases[] = {
      // 4 x 4.8: whole factors 4 x 5, filtered down to 960 rows.
      {{1280, 960}, kGraphics, kNoLimit, {{1280, 1000}, {0, 0, 1280, 960}}},
      // Exactly 5 x 6: nothing left to filter.
      {{1600, 1200}, kGraphics, kNoLimit, {{1600, 1200}, {0, 0, 1600, 1200}}},
      {{1920, 1080}, kGraphics, kNoLimit, {{1600, 1200}, {240, 0, 1440, 1080}}},
      {{1280, 960}, kText, kNoLimit, {{1440, 1200}, {0, 0, 1280, 960}}},
      // Smaller than the source: no enlargement, only filtering.
      {{320, 240}, kText, kNoLimit, {{720, 400}, {0, 0, 320, 240}}},
      // The renderer's texture limit caps the factors.
      {{3200, 2400}, kGraphics, {2048, 2048}, {{1920, 2000}, {0, 0, 3200, 2400}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hosts::SmoothLayout(c.output, c.source, c.max_texture), c.expected)
        << c.output.width << "x" << c.output.height << " from " << c.source.width;
}

TEST(DisplayLayoutTest, IntegerScalingPicksWholeBlocksCloseToTheMonitorsPixelShape) {
  struct Case {
    Size output, source;
    Rect expected;
  };
  const Case cases[] = {
      {{1600, 1200}, kGraphics, {0, 0, 1600, 1200}},     // 5 x 6: exact
      {{1280, 960}, kGraphics, {160, 80, 960, 800}},     // 3 x 4: 4 x 5 does not fit
      {{1920, 1080}, kGraphics, {320, 40, 1280, 1000}},  // 4 x 5
      {{2560, 1440}, kGraphics, {320, 20, 1920, 1400}},  // 6 x 7
      // Text pixels are 1.35 times as tall as wide: 2 x 3 is 11 % off.
      {{1600, 1200}, kText, {80, 0, 1440, 1200}},
      // No whole blocks come within 12 %: the closest shape, the larger one
      // on a tie (1 x 1 and 2 x 2 are both 17 % off).
      {{640, 400}, kGraphics, {0, 0, 640, 400}},
      {{1000, 1000}, kText, {140, 300, 720, 400}},
      // Smaller than the source: one pixel each, centred and cut off.
      {{300, 180}, kGraphics, {-10, -10, 320, 200}},
  };
  for (const Case& c : cases) {
    const Layout layout = hosts::IntegerLayout(c.output, c.source);
    EXPECT_EQ(layout.target, c.expected) << c.output.width << "x" << c.output.height;
    EXPECT_EQ(layout.prescaled, (Size{c.expected.width, c.expected.height}));
  }
}

TEST(DisplayLayoutTest, DefaultWindowFitsTheDesktop) {
  struct Case {
    Size usable;
    bool integer_scale;
    Size expected;
  };
  const Case cases[] = {
      {{1600, 1200}, false, {1280, 960}}, {{3840, 2160}, false, {1280, 960}}, {{1366, 740}, false, {960, 720}},
      {{300, 200}, false, {320, 240}},    {{1600, 1200}, true, {1600, 1200}}, {{3840, 2160}, true, {1600, 1200}},
      {{1920, 1050}, true, {1280, 1000}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hosts::DefaultWindowSize(c.usable, c.integer_scale), c.expected)
        << c.usable.width << "x" << c.usable.height << (c.integer_scale ? " integer" : "");
}

}  // namespace
