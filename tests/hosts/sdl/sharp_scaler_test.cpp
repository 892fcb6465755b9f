/*
 * Checks the scaler's pixels against an independent calculation, and the row spans it returns
 * against the rows that had to change. The tests build a patterned image and a grey table, ask a
 * layout function where the picture goes, and draw into a canvas of the output's size. A scaler
 * carries its last draw over to the next, so the test of partial redraws depends on the order of
 * its calls and on keeping one canvas throughout.
 */
#include "hosts/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using hosts::IndexedImage;
using hosts::Layout;
using hosts::PixelLut;
using hosts::Rect;
using hosts::RowSpan;
using hosts::Size;

constexpr uint32_t kBlack = 0xFF000000u;

// Index i shows as a grey of 8 * i in every channel.
PixelLut GreyLut() {
  PixelLut lut{};
  // The grey wraps at index 32, so only indices 0 to 31 have distinct shades, 0 to 248; Checker
  // stays within them.
  for (int i = 0; i < 256; ++i) lut[i] = kBlack | uint32_t(i * 8 % 256) * 0x010101u;
  return lut;
}

// Indices run from 1 to 31, never 0, so no picture pixel is as black as the bars. As 7 and 31
// share no factor, a row of 32 pixels holds every one of these indices.
IndexedImage Checker(int width, int height) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels.push_back(uint8_t(1 + (x * 7 + y * 13) % 31));
  return image;
}

// What a renderer computes: the source enlarged by whole factors with
// nearest-neighbour, then sampled with a bilinear filter at pixel centres.
double ReferenceChannel(const IndexedImage& image, const PixelLut& lut, const Layout& layout, int ox, int oy) {
  const int fx = layout.prescaled.width / image.width, fy = layout.prescaled.height / image.height;
  // Clamping repeats the edge texel when the filter asks for a neighbour beyond the last one.
  // Dividing by the factor undoes the enlargement: with fy = 5, enlarged row 54 comes from source
  // row 10.
  auto texel = [&](int px, int py) {
    px = std::clamp(px, 0, layout.prescaled.width - 1);
    py = std::clamp(py, 0, layout.prescaled.height - 1);
    return double(lut[image.pixels[size_t(py / fy) * image.width + px / fx]] & 0xFF);
  };
  // Pixel centres lie at half positions, hence the 0.5 added and taken off. With 100 enlarged rows
  // on 96 output rows, row 52 samples at 52.5 * 100 / 96 - 0.5 = 54.19, which is row 54 with 19 %
  // of row 55. The lower bound of 0 also lets int() round down.
  const double u = std::max(0.0, (ox + 0.5) * layout.prescaled.width / layout.target.width - 0.5);
  const double v = std::max(0.0, (oy + 0.5) * layout.prescaled.height / layout.target.height - 0.5);
  const int x0 = int(u), y0 = int(v);
  const double ax = u - x0, ay = v - y0;
  const double top = texel(x0, y0) * (1 - ax) + texel(x0 + 1, y0) * ax;
  const double bottom = texel(x0, y0 + 1) * (1 - ax) + texel(x0 + 1, y0 + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

struct Canvas {
  Size size;
  std::vector<uint32_t> pixels;
  // The fill has an alpha of 0x12 while drawn colours have 0xFF, so a pixel the scaler leaves out
  // cannot pass for a drawn one.
  explicit Canvas(Size s) : size(s), pixels(size_t(s.width) * s.height, 0x12345678u) {}
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size.width + x]; }
};

TEST(SharpScalerTest, MatchesWholeFactorEnlargementThenBilinearFiltering) {
  struct Case {
    Size source, output;
  };
  // The last output is smaller than its source, so shrinking is covered as well as enlarging.
  const Case cases[] = {{{32, 20}, {128, 96}}, {{32, 20}, {100, 75}}, {{64, 40}, {200, 150}}, {{32, 20}, {24, 18}}};
  const PixelLut lut = GreyLut();
  for (const Case& c : cases) {
    const IndexedImage image = Checker(c.source.width, c.source.height);
    const Layout layout = hosts::SmoothLayout(c.output, c.source, {4096, 4096});
    Canvas canvas(c.output);
    hosts::SharpScaler scaler;
    scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), c.output.width, c.output);
    int worst = 0;
    for (int y = 0; y < layout.target.height; ++y)
      for (int x = 0; x < layout.target.width; ++x) {
        const int got = int(canvas.At(layout.target.x + x, layout.target.y + y) & 0xFF);
        // The cast drops the fraction, so the limit of 2 below accepts any difference under 3 grey
        // steps.
        worst = std::max(worst, int(std::abs(got - ReferenceChannel(image, lut, layout, x, y))));
      }
    EXPECT_LE(worst, 2) << c.output.width << "x" << c.output.height;
  }
}

TEST(SharpScalerTest, IntegerLayoutGivesUniformBlocksAndBlackBars) {
  const IndexedImage image = Checker(32, 20);
  const PixelLut lut = GreyLut();
  const Size output{200, 150};
  const Layout layout = hosts::IntegerLayout(output, {32, 20});  // 6 x 7 blocks
  ASSERT_EQ(layout.target, (Rect{4, 5, 192, 140}));
  Canvas canvas(output);
  hosts::SharpScaler scaler;
  scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), output.width, output);
  for (int y = 0; y < output.height; ++y)
    for (int x = 0; x < output.width; ++x) {
      const int tx = x - layout.target.x, ty = y - layout.target.y;
      const bool inside = tx >= 0 && ty >= 0 && tx < layout.target.width && ty < layout.target.height;
      // The divisions are reached only inside the target; in the left and top bars tx or ty is
      // negative and would give a wrong index.
      const uint32_t expected = inside ? lut[image.pixels[size_t(ty / 7) * 32 + tx / 6]] : kBlack;
      ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
    }
}

TEST(SharpScalerTest, RedrawsOnlyTheRowsThatChanged) {
  IndexedImage image = Checker(32, 20);
  const PixelLut lut = GreyLut();
  const Size output{128, 96};  // 4 x 4.8
  const Layout layout = hosts::SmoothLayout(output, {32, 20}, {4096, 4096});
  Canvas canvas(output);
  hosts::SharpScaler scaler;
  EXPECT_EQ(scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), 128, output),
            (std::vector<RowSpan>{{0, 96}}));
  // Nothing changed since the last draw, so no row is reported and the canvas must still hold the
  // earlier picture.
  EXPECT_TRUE(scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), 128, output).empty());

  // Source row 10 is rows 50-54 of the 5-fold enlargement, which output
  // rows 48-52 sample (row 52 filtered with row 11).
  image.pixels[10 * 32 + 3] ^= 1;
  // A span is a first row and a count: {48, 5} covers rows 48 to 52.
  EXPECT_EQ(scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), 128, output),
            (std::vector<RowSpan>{{48, 5}}));
  // A new scaler has no earlier draw to build on and fills everything, so equal canvases show that
  // the partial redraw left no stale row behind.
  Canvas fresh(output);
  hosts::SharpScaler().Draw(image, lut, kBlack, layout, fresh.pixels.data(), 128, output);
  EXPECT_EQ(canvas.pixels, fresh.pixels);

  // A new palette changes every row; so does a new surface.
  PixelLut faded = lut;
  // Every source row contains index 5, so this single entry alters the colours of all of them.
  faded[5] = kBlack;
  EXPECT_EQ(scaler.Draw(image, faded, kBlack, layout, canvas.pixels.data(), 128, output),
            (std::vector<RowSpan>{{0, 96}}));
  // The next call repeats the last one exactly and would otherwise return no rows, as the second
  // draw did.
  scaler.Invalidate();
  EXPECT_EQ(scaler.Draw(image, faded, kBlack, layout, canvas.pixels.data(), 128, output),
            (std::vector<RowSpan>{{0, 96}}));
}

TEST(SharpScalerTest, TargetLargerThanTheOutputIsCutOff) {
  const IndexedImage image = Checker(32, 20);
  const PixelLut lut = GreyLut();
  const Size output{30, 18};
  const Layout layout = hosts::IntegerLayout(output, {32, 20});  // 32 x 20 at (-1, -1)
  Canvas canvas(output);
  hosts::SharpScaler scaler;
  scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), output.width, output);
  // The target starts one pixel outside the canvas on each side, so canvas (0, 0) shows source
  // pixel (1, 1) and canvas (29, 17) shows (30, 18). The outermost source rows and columns must be
  // clipped, since the buffer has no room for them.
  EXPECT_EQ(canvas.At(0, 0), lut[image.pixels[1 * 32 + 1]]);
  EXPECT_EQ(canvas.At(29, 17), lut[image.pixels[18 * 32 + 30]]);
}

}  // namespace
