// The CRT look against its formula, computed here the slow way: the beam's
// bar seen through a box, sampled finely and averaged over each row.
#include "hosts/display/crt_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hosts {
namespace {

// The beam of a scan line of `level` at `u` lines from its centre.
double Beam(double level, double u) {
  if (level <= 0) return 0;
  const double peak = std::min(1.0, kCrtGain * level);
  const double width = level / peak;
  const double overlap = std::max(0.0, std::min(u + kCrtEdge / 2, width / 2) - std::max(u - kCrtEdge / 2, -width / 2));
  return peak * overlap / kCrtEdge;
}

// The mean light of output row y of `rows` over a raster of `lines` scan
// lines whose levels are `level_of(line)`.
double RowMean(int y, int rows, int lines, const std::function<double(int)>& level_of) {
  constexpr int kSamples = 2000;
  const double top = double(y) * lines / rows, bottom = double(y + 1) * lines / rows;
  double sum = 0;
  for (int i = 0; i < kSamples; ++i) {
    const double v = top + (i + 0.5) * (bottom - top) / kSamples;
    for (int line = std::max(0, int(v) - 1); line <= std::min(lines - 1, int(v) + 1); ++line)
      sum += Beam(level_of(line), v - (line + 0.5));
  }
  return std::min(1.0, sum / kSamples);
}

IndexedImage Picture(int width, int height, const std::function<uint8_t(int x, int y)>& index) {
  IndexedImage picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels[size_t(y) * width + x] = index(x, y);
  for (int i = 0; i < 256; ++i) picture.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
  return picture;
}

std::vector<uint32_t> Render(const IndexedImage& picture, Size size, Look look = Look::kCrt) {
  std::vector<uint32_t> out(size_t(size.width) * size.height, 0xDEADBEEF);
  CrtRenderer renderer;
  renderer.SetLook(look);
  renderer.Draw(picture, Rect{0, 0, size.width, size.height}, out.data(), size.width);
  return out;
}

int Channel(uint32_t pixel, int c) { return int(pixel >> (16 - 8 * c)) & 0xFF; }

struct ScaleCase {
  int source_width, source_height;  // 320 x 200 double-scanned, 720 x 400 single
  int scale;                        // the output is 320N x 240N
  Look look = Look::kCrt;
};

class CrtAtIntegerScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CrtAtIntegerScales, EveryPixelIsTheFormula) {
  const ScaleCase c = GetParam();
  // Rows of different indices, so that neighbouring scan lines differ:
  // dark, mid and bright in each channel.
  const IndexedImage picture =
      Picture(c.source_width, c.source_height, [](int x, int y) { return uint8_t((y * 37 + (x / 7) * 11) % 256); });
  const Size size{320 * c.scale, 240 * c.scale};
  const std::vector<uint32_t> out = Render(picture, size, c.look);
  const bool grille = c.look == Look::kCrtGrille;
  const int per_row = c.source_height == 200 ? 2 : 1;
  const int lines = c.source_height * per_row;
  ASSERT_EQ(lines, 400);
  // Columns across the picture, with each of the grille's stripes; all rows
  // of the top and of a middle stretch.
  for (int x : {0, 1, 2, size.width / 3, size.width - 1}) {
    const int sx = int(int64_t(2 * x + 1) * c.source_width / (2 * int64_t(size.width)));
    for (int y = 0; y < size.height; y += (y == 40 ? size.height / 2 : 1)) {
      for (int ch = 0; ch < 3; ++ch) {
        const auto level_of = [&](int line) {
          return picture.palette[picture.pixels[size_t(line / per_row) * c.source_width + sx]][ch] / 255.0;
        };
        const double light = RowMean(y, size.height, lines, level_of);
        const double expected = 255 * (grille ? std::min(1.0, GrilleFactor(x, ch) * light) : light);
        ASSERT_NEAR(Channel(out[size_t(y) * size.width + x], ch), expected, 1.0)
            << "pixel " << x << "," << y << " channel " << ch;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, CrtAtIntegerScales,
    ::testing::Values(ScaleCase{320, 200, 5}, ScaleCase{320, 200, 10}, ScaleCase{320, 200, 2}, ScaleCase{720, 400, 5},
                      ScaleCase{720, 400, 10}, ScaleCase{320, 200, 4, Look::kCrtGrille},
                      ScaleCase{320, 200, 10, Look::kCrtGrille}, ScaleCase{720, 400, 5, Look::kCrtGrille}),
    [](const auto& info) {
      return std::to_string(info.param.source_width) + "x" + std::to_string(info.param.source_height) + "_scale" +
             std::to_string(info.param.scale) + (info.param.look == Look::kCrtGrille ? "_grille" : "");
    });

TEST(CrtLook, NamesRoundTripAndOthersAreRefused) {
  for (Look look : {Look::kSharp, Look::kCrt, Look::kCrtGrille}) EXPECT_EQ(LookNamed(LookName(look)), look);
  for (const char* name : {"", "CRT", "crt-", "grille", "crt grille"}) EXPECT_FALSE(LookNamed(name)) << name;
}

TEST(CrtLook, UniformAreasKeepTheirMeanLevel) {
  for (int level : {0, 40, 128, 200, 255}) {
    IndexedImage picture = Picture(320, 200, [](int, int) { return uint8_t(0); });
    picture.palette[0] = {uint8_t(level), uint8_t(level), uint8_t(level)};
    const Size size{1600, 1200};
    const std::vector<uint32_t> out = Render(picture, size);
    // Rows away from the picture's top and bottom edge, where the beams of
    // missing lines do not add in.
    double sum = 0;
    int count = 0;
    for (int y = 60; y < 1140; ++y, ++count) sum += Channel(out[size_t(y) * size.width + 800], 1);
    EXPECT_NEAR(sum / count, level, 0.6) << "level " << level;
  }
}

TEST(CrtLook, TheGrilleKeepsTheMeanLevelWhereItDoesNotClip) {
  // Below 1 / kCrtGain / kGrilleGain no scan line's core clips under the
  // grille: each channel's mean over a stripe triad is the level. White
  // clips on its own stripe and keeps only the others' share.
  struct Case {
    int level;
    double mean;
  };
  for (const Case c : {Case{0, 0}, Case{40, 40}, Case{100, 100}, Case{255, 255 * (1 + 2 * kGrilleGain * 0.75) / 3}}) {
    IndexedImage picture = Picture(320, 200, [](int, int) { return uint8_t(0); });
    picture.palette[0] = {uint8_t(c.level), uint8_t(c.level), uint8_t(c.level)};
    const Size size{1600, 1200};
    const std::vector<uint32_t> out = Render(picture, size, Look::kCrtGrille);
    for (int ch = 0; ch < 3; ++ch) {
      double sum = 0;
      int count = 0;
      for (int y = 60; y < 1140; ++y)
        for (int x = 798; x < 798 + kGrillePitch; ++x, ++count) sum += Channel(out[size_t(y) * size.width + x], ch);
      EXPECT_NEAR(sum / count, c.mean, 0.6) << "level " << c.level << " channel " << ch;
    }
    // Each channel brightest on its own stripe, red first from the left.
    for (int x = 0; x < 6 && c.level > 0; ++x) {
      EXPECT_GT(Channel(out[size_t(601) * size.width + x], x % 3),
                Channel(out[size_t(601) * size.width + x], (x + 1) % 3))
          << "column " << x << " level " << c.level;
    }
  }
}

TEST(CrtLook, DoubleScanShowsTwoLinesPerGraphicsRowAndTextRowsOnce) {
  // At 1600 x 1200 a scan line is 3 output rows: the middle one the core,
  // the outer ones the edges with the gap between.
  const auto column = [](const IndexedImage& picture) {
    std::vector<int> levels;
    const std::vector<uint32_t> out = Render(picture, {1600, 1200});
    for (int y = 0; y < 1200; ++y) levels.push_back(Channel(out[size_t(y) * 1600 + 800], 0));
    return levels;
  };
  // One mid-grey graphics row: two cores, rows 1 and 4 of its six, brighter
  // than the edges between them.
  IndexedImage graphics = Picture(320, 200, [](int, int y) { return uint8_t(y == 100 ? 1 : 0); });
  graphics.palette[0] = {0, 0, 0};
  graphics.palette[1] = {100, 100, 100};
  const std::vector<int> g = column(graphics);
  EXPECT_EQ(g[600 - 1], 0);
  EXPECT_GT(g[601], 150);  // the core at twice the level
  EXPECT_GT(g[604], 150);
  EXPECT_LT(g[602], g[601]);
  EXPECT_LT(g[603], g[604]);
  EXPECT_EQ(g[606], 0);
  // One mid-grey text row: one line, three output rows, one core.
  IndexedImage text = Picture(720, 400, [](int, int y) { return uint8_t(y == 200 ? 1 : 0); });
  text.palette[0] = {0, 0, 0};
  text.palette[1] = {100, 100, 100};
  const std::vector<int> t = column(text);
  EXPECT_EQ(t[599], 0);
  EXPECT_GT(t[601], 150);
  EXPECT_LT(t[600], t[601]);
  EXPECT_LT(t[602], t[601]);
  EXPECT_EQ(t[603], 0);
}

TEST(CrtRenderer, TheGrilleRunsFromTheTargetsLeftEdge) {
  // Beside bars, or after switching looks, the stripes still start at the
  // target's first column and the rest of the surface is untouched.
  const IndexedImage picture = Picture(320, 200, [](int, int) { return uint8_t(200); });
  const std::vector<uint32_t> alone = Render(picture, {640, 480}, Look::kCrtGrille);
  std::vector<uint32_t> out(size_t(700) * 480, 0xDEADBEEF);
  CrtRenderer renderer;
  renderer.Draw(picture, Rect{31, 0, 640, 480}, out.data(), 700);
  renderer.SetLook(Look::kCrtGrille);
  ASSERT_TRUE(renderer.Draw(picture, Rect{31, 0, 640, 480}, out.data(), 700));
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(out[size_t(y) * 700 + 30], 0xDEADBEEFu);
    ASSERT_EQ(out[size_t(y) * 700 + 671], 0xDEADBEEFu);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(out[size_t(y) * 700 + 31 + x], alone[size_t(y) * 640 + x]) << x << "," << y;
  }
}

struct RedrawCase {
  Look look;
  int width, height;  // 1600 x 1200: rows copied from equal rows above
};

class CrtRedraw : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(CrtRedraw, OnlyWhatChangedAndAllAfterAPaletteChange) {
  const RedrawCase c = GetParam();
  IndexedImage picture = Picture(320, 200, [](int x, int y) { return uint8_t((x + y) % 256); });
  const Rect target{10, 5, c.width, c.height};
  const int pitch = c.width + 20;
  std::vector<uint32_t> out(size_t(pitch) * (c.height + 10), 0);
  const auto renderer_of = [&c](CrtRenderer::PixelOrder order = CrtRenderer::PixelOrder::kXrgb) {
    CrtRenderer renderer(order);
    renderer.SetLook(c.look);
    return renderer;
  };
  CrtRenderer renderer = renderer_of();
  ASSERT_TRUE(renderer.Draw(picture, target, out.data(), pitch));
  EXPECT_EQ(out[0], 0u) << "outside the target";
  EXPECT_FALSE(renderer.Draw(picture, target, out.data(), pitch));
  // A change in one row, then a palette change: the result is each time
  // what a fresh renderer draws, and the one row changes only its own
  // scan lines' rows and their neighbours', under its own column.
  picture.pixels[size_t(150) * 320 + 7] = 3;
  ASSERT_TRUE(renderer.Draw(picture, target, out.data(), pitch));
  const Rect area = renderer.DrawnArea();
  const int dot = c.width / 320;
  EXPECT_EQ(area.x, 10 + 7 * dot);
  EXPECT_EQ(area.width, dot);
  // Its two scan lines and the beams' reach beyond them, 5/8 of a line.
  EXPECT_LE(area.y, 5 + 150 * c.height / 200);
  EXPECT_GE(area.y + area.height, 5 + 151 * c.height / 200);
  EXPECT_LE(area.height, int(std::ceil((2 + 1.25) * c.height / 400)) + 1);
  // Then scattered changes, runs close and far apart in neighbouring rows
  // as balls make them, then a palette change.
  for (int step = 0; step < 3; ++step) {
    if (step > 0) {
      ASSERT_TRUE(renderer.Draw(picture, target, out.data(), pitch));
    }
    std::vector<uint32_t> fresh(out.size(), 0);
    renderer_of().Draw(picture, target, fresh.data(), pitch);
    ASSERT_EQ(out, fresh) << "step " << step;
    if (step == 0) {
      for (int i = 0; i < 300; ++i) picture.pixels[size_t((i * 7919) % 64000)] = uint8_t(i);
    } else {
      picture.palette[42] = {1, 2, 3};
    }
  }
  // The canvas's byte order holds the same colours.
  std::vector<uint32_t> rgba(out.size(), 0);
  renderer_of(CrtRenderer::PixelOrder::kRgbaBytes).Draw(picture, target, rgba.data(), pitch);
  for (size_t i = 0; i < out.size(); i += 997) {
    if (out[i] == 0 && rgba[i] == 0) continue;  // outside the target
    ASSERT_EQ(rgba[i], 0xFF000000u | (out[i] & 0xFF) << 16 | (out[i] & 0xFF00) | (out[i] >> 16 & 0xFF)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, CrtRedraw,
                         ::testing::Values(RedrawCase{Look::kCrt, 640, 480}, RedrawCase{Look::kCrt, 1600, 1200},
                                           RedrawCase{Look::kCrtGrille, 1600, 1200}),
                         [](const auto& info) {
                           return std::string(info.param.look == Look::kCrt ? "crt" : "grille") + "_" +
                                  std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace hosts
