/*
 * Draws indexed pictures through the scaler and compares the 32-bit output pixels with results
 * computed in other ways. A layout fixes the enlarged size and the target rectangle; a palette
 * turns indices into colours; Draw writes into a caller-owned canvas and returns the spans of rows
 * it drew. Two yardsticks are used: a floating-point bilinear model with a small tolerance, and an
 * integer full redraw that must match bit for bit. A scaler remembers its last picture and
 * palette, so tests that reuse one depend on the order of the Draw calls and on the canvas being
 * kept between them, while a temporary scaler gives a full redraw.
 */
#include "hosts/display/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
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
  // The modulo keeps the grey within one byte and repeats it every 32 indices; the multiplication
  // copies it into three channels. Index 5 gives 40, so the entry is 0xFF282828.
  for (int i = 0; i < 256; ++i) lut[i] = kBlack | uint32_t(i * 8 % 256) * 0x010101u;
  return lut;
}

// Values run from 1 to 31, which GreyLut maps to 31 different greys. A step right adds 7 and a
// step down adds 13 modulo 31, so direct neighbours always differ and a sample taken from the
// wrong pixel shows.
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
  // The division is exact only when the enlarged size is a whole multiple of the picture, which
  // the layout has to provide.
  const int fx = layout.prescaled.width / image.width, fy = layout.prescaled.height / image.height;
  // Takes coordinates in the enlarged picture, clamps them so that the filter repeats the edge
  // pixel, and divides by the factors to find the source pixel. One channel is enough because
  // GreyLut makes the three colour channels equal.
  auto texel = [&](int px, int py) {
    px = std::clamp(px, 0, layout.prescaled.width - 1);
    py = std::clamp(py, 0, layout.prescaled.height - 1);
    return double(lut[image.pixels[size_t(py / fy) * image.width + px / fx]] & 0xFF);
  };
  // The half pixels convert between pixel indices and pixel centres. Keeping u and v at zero or
  // above also makes the int() below round down, so the fractions ax and ay stay between 0 and 1.
  const double u = std::max(0.0, (ox + 0.5) * layout.prescaled.width / layout.target.width - 0.5);
  const double v = std::max(0.0, (oy + 0.5) * layout.prescaled.height / layout.target.height - 0.5);
  const int x0 = int(u), y0 = int(v);
  const double ax = u - x0, ay = v - y0;
  const double top = texel(x0, y0) * (1 - ax) + texel(x0 + 1, y0) * ax;
  const double bottom = texel(x0, y0 + 1) * (1 - ax) + texel(x0 + 1, y0 + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

// The scaler as first written, one full redraw per picture: the pixels it
// computes are the ones the window has always shown, so a faster scaler
// must give exactly these.
namespace previous {
using Tap = hosts::ScalerTap;
using hosts::ScalerTaps;
// Mixes two channels per multiplication. With a weight of 0 to 256 each channel's sum is at most
// 255 * 256 = 65280, which fits its 16 bits, so nothing carries into the neighbouring channel. The
// second pair is shifted down before multiplying and its result is already in place, so it needs a
// mask but no shift back.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t rb = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t ga = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight)) & 0xFF00FF00u;
  return rb | ga;
}
// Same result as Blend, one byte at a time: the fraction is cut off, not rounded. 200 and 100 at
// weight 128 give (25600 + 12800) >> 8 = 150.
uint32_t BlendBytes(uint32_t a, uint32_t b, uint32_t weight) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= ((((a >> shift) & 0xFF) * (256 - weight) + ((b >> shift) & 0xFF) * weight) >> 8) << shift;
  return out;
}
// Filters across first, then down. Each pass cuts off fractions, so swapping the passes could
// change the low bits and with them the exact match. It keeps no state and writes every pixel of
// out_size; the pitch counts pixels, not bytes.
void Draw(const IndexedImage& picture, const PixelLut& lut, uint32_t black, const Layout& layout, uint32_t* out,
          int pitch, Size out_size) {
  const Rect& t = layout.target;
  // The taps index the source picture directly, so the enlarged picture exists only as a size in
  // the arithmetic and is not built.
  const std::vector<Tap> columns = ScalerTaps(t.width, layout.prescaled.width, picture.width);
  const std::vector<Tap> rows = ScalerTaps(t.height, layout.prescaled.height, picture.height);
  // One row per source row, already at the target's width, so output rows that sample the same
  // source row share the horizontal work.
  std::vector<uint32_t> expanded(size_t(picture.height) * t.width);
  for (int row = 0; row < picture.height; ++row)
    for (int x = 0; x < t.width; ++x) {
      const uint8_t* in = &picture.pixels[size_t(row) * picture.width];
      const Tap& c = columns[size_t(x)];
      expanded[size_t(row) * t.width + x] =
          c.weight ? Blend(lut[in[c.first]], lut[in[c.second]], c.weight) : lut[in[c.first]];
    }
  for (int y = 0; y < out_size.height; ++y)
    for (int x = 0; x < out_size.width; ++x) {
      const int tx = x - t.x, ty = y - t.y;
      uint32_t pixel = black;
      // The target may start at a negative position or reach past the output, so both ends are
      // tested before the taps are indexed; whatever lies outside the target stays black.
      if (tx >= 0 && ty >= 0 && tx < t.width && ty < t.height) {
        const Tap& r = rows[size_t(ty)];
        const uint32_t a = expanded[size_t(r.first) * t.width + tx];
        pixel = r.weight ? BlendBytes(a, expanded[size_t(r.second) * t.width + tx], r.weight) : a;
      }
      out[size_t(y) * pitch + x] = pixel;
    }
}
}  // namespace previous

// The fill value is neither kBlack nor an entry of GreyLut, so with that palette a pixel that was
// not written cannot pass for a bar or for picture.
struct Canvas {
  Size size;
  std::vector<uint32_t> pixels;
  explicit Canvas(Size s) : size(s), pixels(size_t(s.width) * s.height, 0x12345678u) {}
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size.width + x]; }
};

// Worked by hand from the pixel centres: u = (i + 0.5) * prescaled / out - 0.5.
TEST(ScalerTapsTest, SampleThePixelCentresWithTheEdgesClamped) {
  using hosts::ScalerTap;
  struct Case {
    int out, prescaled, source;
    std::vector<ScalerTap> taps;
  };
  // In the first case output 2 has u = 2.5 * 4 / 6 - 0.5 = 1.17: enlarged pixels 1 and 2 belong to
  // source pixels 0 and 1, and 0.17 * 256 rounds to 43. Output 1 has u = 0.5, but both its
  // neighbours belong to source pixel 0, so the expected tap has weight 0, not 128. No outputs
  // give an empty list.
  const Case cases[] = {
      // Two source pixels doubled, then 4 -> 6: only the two outputs across
      // the block edge blend (u = 1.17 and 1.83), the outer ones clamp.
      {6, 4, 2, {{0, 0, 0}, {0, 0, 0}, {0, 1, 43}, {0, 1, 213}, {1, 1, 0}, {1, 1, 0}}},
      // Pixel for pixel: each output its own source pixel.
      {3, 3, 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
      // Halved: u = 0.5 and 2.5, halfway between neighbours.
      {2, 4, 4, {{0, 1, 128}, {2, 3, 128}}},
      {0, 4, 2, {}},
  };
  for (const Case& c : cases) {
    const std::vector<ScalerTap> taps = hosts::ScalerTaps(c.out, c.prescaled, c.source);
    // Stops here on a wrong count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(taps.size(), c.taps.size()) << c.out << " from " << c.prescaled;
    for (size_t i = 0; i < taps.size(); ++i) {
      EXPECT_EQ(taps[i].first, c.taps[i].first) << c.out << " from " << c.prescaled << ", output " << i;
      EXPECT_EQ(taps[i].second, c.taps[i].second) << c.out << " from " << c.prescaled << ", output " << i;
      EXPECT_EQ(taps[i].weight, c.taps[i].weight) << c.out << " from " << c.prescaled << ", output " << i;
    }
  }
}

TEST(SharpScalerTest, MatchesWholeFactorEnlargementThenBilinearFiltering) {
  struct Case {
    Size source, output;
  };
  // The whole factors are 4 x 5, 4 x 4, 4 x 4 and 1 x 1; the last case shrinks the picture, so
  // only the filter is at work.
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
        worst = std::max(worst, int(std::abs(got - ReferenceChannel(image, lut, layout, x, y))));
      }
    // int() dropped the fraction, so a limit of 2 admits differences of just under 3 levels. That
    // leaves room for weights in steps of 1/256 and for two blends that cut off fractions, where
    // the reference uses doubles.
    EXPECT_LE(worst, 2) << c.output.width << "x" << c.output.height;
  }
}

TEST(SharpScalerTest, IntegerLayoutGivesUniformBlocksAndBlackBars) {
  const IndexedImage image = Checker(32, 20);
  const PixelLut lut = GreyLut();
  const Size output{200, 150};
  const Layout layout = hosts::IntegerLayout(output, {32, 20});  // 6 x 7 blocks
  // 200 / 32 and 150 / 20 round down to 6 and 7, giving 192 x 140; the remaining 8 columns and 10
  // rows are split evenly into the offsets 4 and 5.
  ASSERT_EQ(layout.target, (Rect{4, 5, 192, 140}));
  Canvas canvas(output);
  hosts::SharpScaler scaler;
  scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), output.width, output);
  for (int y = 0; y < output.height; ++y)
    for (int x = 0; x < output.width; ++x) {
      const int tx = x - layout.target.x, ty = y - layout.target.y;
      // Must be decided before dividing: a tx of -1 divided by 6 is 0 and would pick the first
      // source column for a bar pixel.
      const bool inside = tx >= 0 && ty >= 0 && tx < layout.target.width && ty < layout.target.height;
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
  // The first Draw has no earlier picture to compare with, so it reports all 96 rows as one span
  // of first row and count. The calls that follow build on what this one left in the scaler and
  // the canvas.
  EXPECT_EQ(scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), 128, output),
            (std::vector<RowSpan>{{0, 96}}));
  EXPECT_TRUE(scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), 128, output).empty());

  // Source row 10 is rows 50-54 of the 5-fold enlargement, which output
  // rows 48-52 sample (row 52 filtered with row 11).
  image.pixels[10 * 32 + 3] ^= 1;
  // Output row y samples enlarged row (y + 0.5) * 100 / 96 - 0.5. Row 47 gives 48.98, still within
  // source row 9; row 48 gives 50.02; row 52 gives 54.19, between source rows 10 and 11; row 53
  // gives 55.23, past the change.
  EXPECT_EQ(scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), 128, output),
            (std::vector<RowSpan>{{48, 5}}));
  // A new scaler on a new canvas draws everything, so equality shows that the rows skipped above
  // were still right from the earlier call.
  Canvas fresh(output);
  hosts::SharpScaler().Draw(image, lut, kBlack, layout, fresh.pixels.data(), 128, output);
  EXPECT_EQ(canvas.pixels, fresh.pixels);

  // A new palette changes every row; so does a new surface.
  PixelLut faded = lut;
  // Changes one entry from grey 40 to black. Index 5 occurs in every source row of this picture,
  // so every output row is affected.
  faded[5] = kBlack;
  EXPECT_EQ(scaler.Draw(image, faded, kBlack, layout, canvas.pixels.data(), 128, output),
            (std::vector<RowSpan>{{0, 96}}));
  // Picture, palette and layout stay the same, so without this call the next Draw would return no
  // spans, as the second one did.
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
  // With the target at (-1, -1), output (0, 0) is target pixel (1, 1) and output (29, 17) is (30,
  // 18). The blocks are one pixel each, so these are source positions too.
  EXPECT_EQ(canvas.At(0, 0), lut[image.pixels[1 * 32 + 1]]);
  EXPECT_EQ(canvas.At(29, 17), lut[image.pixels[18 * 32 + 30]]);
}

// The generator is passed by reference and moves on with each pixel, so a test's pictures depend
// on its seed and on the order of its calls. Adding a call changes all the data after it.
IndexedImage RandomPicture(std::mt19937& random, int width, int height) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height);
  for (uint8_t& pixel : image.pixels) pixel = uint8_t(random());
  return image;
}

// All 32 bits are random, so the exact comparisons also cover the top byte, which GreyLut holds at
// 0xFF.
PixelLut RandomLut(std::mt19937& random) {
  PixelLut lut{};
  for (uint32_t& pixel : lut) pixel = uint32_t(random());
  return lut;
}

struct WindowCase {
  Size output;
  bool integer;
};

// Window sizes of every kind: exact 4:3, letterboxed both ways, odd.
const WindowCase kWindows[] = {
    {{1280, 960}, false}, {{1000, 600}, false}, {{1600, 1200}, false}, {{1920, 1080}, false},
    {{1283, 977}, false}, {{641, 1201}, false}, {{320, 240}, false},   {{300, 200}, false},
    {{1280, 960}, true},  {{1600, 1200}, true}, {{1920, 1080}, true},  {{1283, 977}, true},
};

// The limit of 4096 does not cap any window above: the largest enlargement, 720 x 400 for 1600 x
// 1200, is 3 x 3 and needs 2160 x 1200.
Layout LayoutFor(const WindowCase& c, Size source) {
  return c.integer ? hosts::IntegerLayout(c.output, source) : hosts::SmoothLayout(c.output, source, {4096, 4096});
}

std::string Name(const WindowCase& c) {
  return std::to_string(c.output.width) + "x" + std::to_string(c.output.height) + (c.integer ? " integer" : "");
}

TEST(SharpScalerTest, EveryPixelAsTheScalerHasAlwaysComputedIt) {
  std::mt19937 random(7);
  for (const WindowCase& c : kWindows) {
    for (const Size source : {Size{320, 200}, Size{720, 400}}) {
      const IndexedImage image = RandomPicture(random, source.width, source.height);
      const PixelLut lut = RandomLut(random);
      const Layout layout = LayoutFor(c, source);
      Canvas expected(c.output), got(c.output);
      previous::Draw(image, lut, kBlack, layout, expected.pixels.data(), c.output.width, c.output);
      // A temporary scaler has nothing remembered, so this compares full redraws only; partial
      // ones are covered by RedrawingTheChangesGivesTheFullRedraw.
      hosts::SharpScaler().Draw(image, lut, kBlack, layout, got.pixels.data(), c.output.width, c.output);
      ASSERT_EQ(got.pixels, expected.pixels) << Name(c) << " from " << source.width;
    }
  }
}

// A pitch wider than the output: the pixels past each row stay untouched.
TEST(SharpScalerTest, LeavesThePaddingOfEachRowAlone) {
  std::mt19937 random(11);
  const Size output{1283, 977};
  // Seven pixels more than the output is wide, so code that took the width for the pitch would
  // shift each row after the first.
  const int pitch = 1290;
  const IndexedImage image = RandomPicture(random, 320, 200);
  const PixelLut lut = RandomLut(random);
  const Layout layout = hosts::SmoothLayout(output, {320, 200}, {4096, 4096});
  std::vector<uint32_t> padded(size_t(pitch) * output.height, 0xABCDEF01u);
  hosts::SharpScaler().Draw(image, lut, kBlack, layout, padded.data(), pitch, output);
  Canvas expected(output);
  previous::Draw(image, lut, kBlack, layout, expected.pixels.data(), output.width, output);
  for (int y = 0; y < output.height; ++y) {
    // Compared row by row because the two buffers have different row lengths; the expected canvas
    // has no padding.
    ASSERT_TRUE(std::equal(expected.pixels.begin() + y * output.width, expected.pixels.begin() + (y + 1) * output.width,
                           padded.begin() + size_t(y) * pitch))
        << y;
    for (int x = output.width; x < pitch; ++x) ASSERT_EQ(padded[size_t(y) * pitch + x], 0xABCDEF01u) << x << "," << y;
  }
}

// What the next picture changes, as the animation does: a few blocks of
// pixels here and there, one pixel, nothing, a whole new palette.
enum class Change { kBlocks, kOnePixel, kNothing, kPalette, kEverything };

TEST(SharpScalerTest, RedrawingTheChangesGivesTheFullRedraw) {
  std::mt19937 random(3);
  // A partial redraw follows the palette change and the whole new picture too, which checks that a
  // full redraw leaves the scaler's memory correct for the next small change.
  const Change script[] = {Change::kBlocks,  Change::kOnePixel, Change::kBlocks,     Change::kNothing,
                           Change::kPalette, Change::kBlocks,   Change::kEverything, Change::kBlocks};
  for (const WindowCase& c : kWindows) {
    const Size source{320, 200};
    const Layout layout = LayoutFor(c, source);
    IndexedImage image = RandomPicture(random, source.width, source.height);
    PixelLut lut = RandomLut(random);
    // Scaler and canvas live through the whole script: a row wrongly skipped in one step stays
    // stale on the canvas and fails the comparison with the full redraw.
    hosts::SharpScaler scaler;
    Canvas canvas(c.output);
    scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), c.output.width, c.output);
    for (const Change change : script) {
      switch (change) {
        case Change::kBlocks:
          for (int n = 0; n < 12; ++n) {
            const int w = 1 + int(random() % 12), h = 1 + int(random() % 12);
            // The + 1 lets a block touch the far edge without crossing it: a width of 12 allows x0
            // from 0 to 308 in 320 columns.
            const int x0 = int(random() % uint32_t(source.width - w + 1)),
                      y0 = int(random() % uint32_t(source.height - h + 1));
            for (int y = y0; y < y0 + h; ++y)
              for (int x = x0; x < x0 + w; ++x) image.pixels[size_t(y) * source.width + x] = uint8_t(random());
          }
          break;
        // XOR with a value other than zero always changes the pixel, where a random value might
        // repeat the old one.
        case Change::kOnePixel: image.pixels[size_t(random() % image.pixels.size())] ^= 0x5A; break;
        case Change::kNothing: break;
        case Change::kPalette: lut[size_t(random() % 256)] ^= 0x00102030u; break;
        case Change::kEverything: image = RandomPicture(random, source.width, source.height); break;
      }
      // Copied before Draw, which overwrites the canvas in place; the row and pixel checks below
      // need both states.
      const std::vector<uint32_t> before = canvas.pixels;
      const std::vector<RowSpan> spans =
          scaler.Draw(image, lut, kBlack, layout, canvas.pixels.data(), c.output.width, c.output);
      Canvas expected(c.output);
      previous::Draw(image, lut, kBlack, layout, expected.pixels.data(), c.output.width, c.output);
      ASSERT_EQ(canvas.pixels, expected.pixels) << Name(c) << " change " << int(change);

      // Every row that differs from the last picture lies in a returned
      // span, and the spans name each row once, top to bottom.
      std::vector<bool> in_span(size_t(c.output.height), false);
      int last_end = 0;
      for (const RowSpan& span : spans) {
        // Spans may touch but not overlap or run backwards. The upper bound checked below also
        // keeps the writes to in_span within its size.
        ASSERT_GE(span.first, last_end) << Name(c);
        ASSERT_GT(span.count, 0) << Name(c);
        ASSERT_LE(span.first + span.count, c.output.height) << Name(c);
        last_end = span.first + span.count;
        for (int y = span.first; y < last_end; ++y) in_span[size_t(y)] = true;
      }
      for (int y = 0; y < c.output.height; ++y) {
        const bool differs = !std::equal(before.begin() + y * c.output.width, before.begin() + (y + 1) * c.output.width,
                                         canvas.pixels.begin() + y * c.output.width);
        // Checked in one direction only: a span may include rows whose pixels came out the same,
        // but no changed row may be left out.
        if (differs) {
          ASSERT_TRUE(in_span[size_t(y)]) << Name(c) << " row " << y << " change " << int(change);
        }
      }
      // One rectangle per span, over the span's rows, holding every pixel
      // that differs: what is sent to the display.
      const std::vector<Rect>& rects = scaler.DrawnRects();
      // The rectangles belong to the latest Draw, so they are read before the next one. Equal
      // counts are required first because the loop pairs rectangle i with span i.
      ASSERT_EQ(rects.size(), spans.size()) << Name(c);
      // -1 marks a row without a rectangle; a changed pixel in such a row fails before the value
      // is used as an index.
      std::vector<int> rect_of_row(size_t(c.output.height), -1);
      for (size_t i = 0; i < rects.size(); ++i) {
        ASSERT_EQ(rects[i].y, spans[i].first) << Name(c);
        ASSERT_EQ(rects[i].height, spans[i].count) << Name(c);
        ASSERT_GE(rects[i].x, 0) << Name(c);
        ASSERT_LE(rects[i].x + rects[i].width, c.output.width) << Name(c);
        for (int y = rects[i].y; y < rects[i].y + rects[i].height; ++y) rect_of_row[size_t(y)] = int(i);
      }
      for (int y = 0; y < c.output.height; ++y)
        for (int x = 0; x < c.output.width; ++x) {
          const size_t at = size_t(y) * c.output.width + x;
          if (before[at] == canvas.pixels[at]) continue;
          ASSERT_GE(rect_of_row[size_t(y)], 0) << Name(c) << " " << x << "," << y;
          const Rect& r = rects[size_t(rect_of_row[size_t(y)])];
          ASSERT_TRUE(x >= r.x && x < r.x + r.width) << Name(c) << " " << x << "," << y << " change " << int(change);
        }
      if (change == Change::kNothing) {
        EXPECT_TRUE(spans.empty()) << Name(c);
      }
      if (change == Change::kPalette) {
        // The span covers the full output height, including rows that hold only bars, as above and
        // below the picture in the 641 x 1201 window.
        EXPECT_EQ(spans, (std::vector<RowSpan>{{0, c.output.height}})) << Name(c);
      }
    }
  }
}

}  // namespace
