/*
 * Checks the scaling of indexed pictures to frame size and the comparison of two pictures by
 * colour. ScaleNearest is tested first, against block sizes and run lengths worked out by hand.
 * Its result, turned into RGB by ToRgb24, is then the reference for the direct scalings to RGB and
 * to YUV 4:2:0, so a failure in the early tests puts the later ones in doubt. The last tests need
 * no scaling: they change indices or palette entries and expect a difference only where a pixel's
 * colour changed.
 */
#include "hosts/record/display_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "hosts/record/changed_area.h"

namespace {

using hosts::IndexedImage;

// Every pixel a different index (mod 256) with a distinct colour, so a
// misplaced pixel shows.
IndexedImage Numbered(int width, int height) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height);
  // 7 is odd, so each aligned stretch of 256 pixels uses every index once, and i / 256 shifts the
  // next stretch by one. Pixel 0 gets 0, pixel 1 gets 7 and pixel 256 gets 1793 mod 256 = 1, not 0
  // again.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 7 + i / 256);
  for (int i = 0; i < 256; ++i) image.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
  return image;
}

// There is no range check, so callers keep x and y inside the picture.
uint8_t At(const IndexedImage& image, int x, int y) { return image.pixels[size_t(y) * image.width + x]; }

// Packed RGB, three bytes a pixel, rows top to bottom: what the direct
// scalings must give.
std::vector<uint8_t> ToRgb24(const IndexedImage& image) {
  std::vector<uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  // Each index adds its three palette bytes, so pixel n starts at byte 3 * n, which the tests
  // below count on.
  for (uint8_t index : image.pixels) rgb.insert(rgb.end(), image.palette[index].begin(), image.palette[index].end());
  return rgb;
}

// One source pixel becomes a block of block_width by block_height. At scale 5, 320x200 in blocks
// of 5x6 gives 1600x1200; the blocks are taller than wide because the frame is 4:3 and the source
// 8:5.
struct ExactBlocks {
  int source_width, source_height, scale, block_width, block_height;
};

class ExactBlockTest : public ::testing::TestWithParam<ExactBlocks> {};

TEST_P(ExactBlockTest, EveryOutputPixelTakesTheSourcePixelOfItsBlock) {
  const ExactBlocks c = GetParam();
  const IndexedImage source = Numbered(c.source_width, c.source_height);
  const IndexedImage out = hosts::ScaleNearest(source, hosts::FrameSizeForScale(c.scale));
  // The sizes are asserted first, as they keep the divisions below inside the source. With 5x6
  // blocks, output pixel (12, 13) comes from source pixel (2, 2).
  ASSERT_EQ(out.width, c.source_width * c.block_width);
  ASSERT_EQ(out.height, c.source_height * c.block_height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      ASSERT_EQ(At(out, x, y), At(source, x / c.block_width, y / c.block_height)) << x << "," << y;
  EXPECT_EQ(out.palette, source.palette);
}

INSTANTIATE_TEST_SUITE_P(Scales, ExactBlockTest,
                         ::testing::Values(ExactBlocks{320, 200, 5, 5, 6},  // the default: graphics 5x6
                                           ExactBlocks{320, 200, 10, 10, 12}));

// Run lengths of equal indices along a line of the output.
std::vector<int> Runs(const IndexedImage& image, bool along_row) {
  // Only the first row or the first column is measured. Indices 4 4 9 give the runs 2 and 1.
  std::vector<int> runs;
  const int length = along_row ? image.width : image.height;
  for (int i = 0; i < length; ++i) {
    const uint8_t here = along_row ? At(image, i, 0) : At(image, 0, i);
    // The first pixel is compared with its own complement, which always differs, so a run is open
    // before the first ++runs.back().
    const uint8_t before = i == 0 ? uint8_t(~here) : (along_row ? At(image, i - 1, 0) : At(image, 0, i - 1));
    if (here != before) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

TEST(DisplayScalerTest, TextAtTheDefaultScaleMixesColumnWidthsAndKeepsCellsExact) {
  IndexedImage checker = Numbered(720, 400);
  // Neighbours in a checkerboard always differ, so each source pixel shows up as one run of its
  // own; Numbered supplies only the size and palette.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 720; ++x) checker.pixels[size_t(y) * 720 + x] = uint8_t((x + y) % 2);
  // 720 pixels over 1600 columns is 20 columns for every 9 pixels: seven of them 2 wide and two 3
  // wide, 14 + 6 = 20. The 400 rows go into 1200 evenly, 3 each.
  const IndexedImage out = hosts::ScaleNearest(checker, hosts::FrameSizeForScale(5));
  ASSERT_EQ(out.width, 1600);
  ASSERT_EQ(out.height, 1200);
  const std::vector<int> columns = Runs(out, true);
  // The loop over the cells reads all 720 entries, so a wrong count must end the test here.
  ASSERT_EQ(columns.size(), 720u);
  // Text pixels 2 or 3 columns wide, each nine-dot cell exactly 20 columns.
  for (size_t i = 0; i < columns.size(); ++i) EXPECT_TRUE(columns[i] == 2 || columns[i] == 3) << i;
  for (size_t cell = 0; cell < 80; ++cell) {
    int width = 0;
    for (size_t i = 9 * cell; i < 9 * cell + 9; ++i) width += columns[i];
    EXPECT_EQ(width, 20) << cell;
  }
  EXPECT_EQ(Runs(out, false), std::vector<int>(400, 3));
}

TEST(DisplayScalerTest, TheDirectRgbScalingGivesTheColoursOfTheIndexedOne) {
  for (const IndexedImage& source : {Numbered(320, 200), Numbered(720, 400)})
    for (int scale : {1, 3, 5}) {
      const hosts::FrameSize size = hosts::FrameSizeForScale(scale);
      // Rows padded as an encoder pads them; the padding stays untouched.
      const ptrdiff_t stride = size.width * 3 + 32;
      // 0xEE marks bytes not yet written; a row that runs past its pixels overwrites the mark in
      // its padding.
      std::vector<uint8_t> frame(size_t(stride) * size.height, 0xEE);
      hosts::ScaleToRgb24(source, size, frame.data(), stride);
      const std::vector<uint8_t> expected = ToRgb24(hosts::ScaleNearest(source, size));
      for (int y = 0; y < size.height; ++y) {
        // Rows start at different places in the two buffers: at width 1600 every 4832 bytes in the
        // frame, but every 4800 in the unpadded reference.
        const uint8_t* row = &frame[size_t(stride) * y];
        ASSERT_TRUE(std::equal(row, row + size.width * 3, &expected[size_t(y) * size.width * 3]))
            << source.width << " at " << scale << ", row " << y;
        ASSERT_TRUE(std::all_of(row + size.width * 3, row + stride, [](uint8_t b) { return b == 0xEE; }));
      }
    }
}

struct Yuv {
  std::vector<uint8_t> y, cb, cr;
};

// Three planes without padding, chroma at half the width and half the height. A 1600x1200 frame
// has 1,920,000 luma bytes and 480,000 in each chroma plane; dividing by 4 fits only while both
// sides are even.
Yuv ToYuv420(const IndexedImage& source, hosts::FrameSize size) {
  Yuv yuv{std::vector<uint8_t>(size_t(size.width) * size.height),
          std::vector<uint8_t>(size_t(size.width) * size.height / 4),
          std::vector<uint8_t>(size_t(size.width) * size.height / 4)};
  hosts::ScaleToYuv420(source, size, {yuv.y.data(), yuv.cb.data(), yuv.cr.data(), size.width, size.width / 2});
  return yuv;
}

IndexedImage Solid(hosts::Rgb8 colour) {
  IndexedImage image = Numbered(320, 200);
  // With every palette entry the same, the picture is one colour although its indices still vary.
  image.palette.fill(colour);
  return image;
}

// The published BT.709 limited-range values of pure colours.
TEST(DisplayScalerTest, PureColoursGetTheirBt709Codes) {
  struct Case {
    hosts::Rgb8 rgb;
    int y, cb, cr;
  };
  // Red, for example: luma is 16 + 219 * 0.2126 = 62.6, so 63; Cb is 128 - 224 * 0.114572 = 102.3,
  // so 102; Cr is 128 + 224 * 0.5 = 240.
  for (const Case& c :
       {Case{{0, 0, 0}, 16, 128, 128}, Case{{255, 255, 255}, 235, 128, 128}, Case{{255, 0, 0}, 63, 102, 240},
        Case{{0, 255, 0}, 173, 42, 26}, Case{{0, 0, 255}, 32, 240, 118}}) {
    const Yuv yuv = ToYuv420(Solid(c.rgb), hosts::FrameSizeForScale(1));
    // The picture is one colour, so the positions read in the three planes are arbitrary.
    EXPECT_EQ(yuv.y[1234], c.y) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
    EXPECT_EQ(yuv.cb[567], c.cb) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
    EXPECT_EQ(yuv.cr[567], c.cr) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
  }
}

// Against the nearest-neighbour RGB picture: luma pixel for pixel, chroma
// the mean colour of each 2x2 square, within rounding.
TEST(DisplayScalerTest, Yuv420FollowsTheRgbPictureSquareBySquare) {
  // The weights add up to 1, so white stays 255 and the scaling below takes it to 16 + 219 = 235.
  const auto luma = [](const uint8_t* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; };
  for (const IndexedImage& source : {Numbered(320, 200), Numbered(720, 400)})
    for (int scale : {1, 5}) {
      const hosts::FrameSize size = hosts::FrameSizeForScale(scale);
      const Yuv yuv = ToYuv420(source, size);
      const std::vector<uint8_t> rgb = ToRgb24(hosts::ScaleNearest(source, size));
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
          const double expected = 16 + 219.0 / 255 * luma(&rgb[3 * (size_t(y) * size.width + x)]);
          ASSERT_NEAR(yuv.y[size_t(y) * size.width + x], expected, 0.5) << x << "," << y << " at " << scale;
        }
      for (int y = 0; y < size.height / 2; ++y)
        for (int x = 0; x < size.width / 2; ++x) {
          // The conversion is linear, so the chroma of the mean colour equals the mean of the four
          // pixels' chroma before rounding.
          double mean[3] = {0, 0, 0};
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
              for (int k = 0; k < 3; ++k) mean[k] += rgb[3 * (size_t(2 * y + dy) * size.width + 2 * x + dx) + k] / 4.0;
          // The factors in each of these two lines add up to 0, so any grey comes out as 128.
          const double cb = 128 + 224.0 / 255 * (-0.114572 * mean[0] - 0.385428 * mean[1] + 0.5 * mean[2]);
          const double cr = 128 + 224.0 / 255 * (0.5 * mean[0] - 0.454153 * mean[1] - 0.045847 * mean[2]);
          const size_t i = size_t(y) * size.width / 2 + x;
          ASSERT_NEAR(yuv.cb[i], cb, 0.51) << x << "," << y << " at " << scale;
          ASSERT_NEAR(yuv.cr[i], cr, 0.51) << x << "," << y << " at " << scale;
        }
    }
}

TEST(DisplayScalerTest, SameColoursLooksAtColoursNotIndices) {
  IndexedImage a = Numbered(4, 2);
  IndexedImage b = a;
  // Every index moves up by one and the palette moves with it, 255 wrapping to 0 in both, so all
  // indices differ and no colour does.
  for (uint8_t& p : b.pixels) p = uint8_t(p + 1);
  for (int i = 0; i < 256; ++i) b.palette[uint8_t(i + 1)] = a.palette[i];
  EXPECT_TRUE(hosts::SameColours(a, b));
  // Pixel 5 has index 35 in a and 36 in b. Flipping the lowest bit of that entry's blue, 17 to 16,
  // changes this one pixel by the least possible amount.
  b.palette[uint8_t(a.pixels[5] + 1)][2] ^= 1;
  EXPECT_FALSE(hosts::SameColours(a, b));
  // Numbered(2, 4) has the same eight indices and the same palette, so only the shape tells the
  // two apart.
  EXPECT_FALSE(hosts::SameColours(a, Numbered(2, 4)));
}

TEST(ChangedAreaTest, BoundsThePixelsWhoseColourChanged) {
  const IndexedImage before = Numbered(10, 8);
  IndexedImage after = before;
  EXPECT_FALSE(hosts::ChangedArea(before, after).has_value());
  after.palette[after.pixels[8 * 10 - 1]] = {1, 2, 3};  // a colour used only by the last pixel
  after.pixels[2 * 10 + 7] = uint8_t(after.pixels[2 * 10 + 7] + 1);
  after.pixels[5 * 10 + 3] = uint8_t(after.pixels[5 * 10 + 3] + 1);
  // The rectangle is left, top, width and height. Changes at x 3, 7 and 9 and y 2, 5 and 7 give
  // left 3, top 2, width 9 - 3 + 1 = 7 and height 7 - 2 + 1 = 6; its corner (3, 2) didn't change
  // itself.
  const auto area = hosts::ChangedArea(before, after);
  ASSERT_TRUE(area.has_value());
  // pixel (9, 7) changed through the palette, (7, 2) and (3, 5) by index
  EXPECT_EQ(*area, (hosts::PixelRectangle{3, 2, 7, 6}));
}

// Under one palette, rows are compared eight bytes at a time; a changed index
// of the same colour is still no change, wherever it falls in a word.
TEST(ChangedAreaTest, UnderOnePaletteOnlyAnotherColourIsAChange) {
  struct Change {
    int x, y;
    uint8_t index;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::optional<hosts::PixelRectangle> area;
  };
  // Index 1 and 2 are one colour; every pixel starts as 1.
  const std::vector<Case> cases = {
      {"nothing", {}, std::nullopt},
      {"same colour only", {{0, 0, 2}, {36, 4, 2}, {13, 2, 2}}, std::nullopt},
      {"first pixel", {{0, 0, 3}}, hosts::PixelRectangle{0, 0, 1, 1}},
      {"last pixel", {{36, 4, 3}}, hosts::PixelRectangle{36, 4, 1, 1}},
      {"inside a word, after the last whole word", {{13, 1, 3}, {33, 3, 3}}, hosts::PixelRectangle{13, 1, 21, 3}},
      {"same colour beside a change", {{0, 2, 2}, {20, 2, 3}, {30, 2, 2}}, hosts::PixelRectangle{20, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    IndexedImage before;
    // 37 is four words of eight and five pixels over, so x = 13 falls inside the second word while
    // 33 and 36 are in the rest after the last whole word. Another width would have to keep both
    // kinds covered.
    before.width = 37;
    before.height = 5;
    before.pixels.assign(37 * 5, 1);
    before.palette[1] = before.palette[2] = {10, 20, 30};
    // One step of blue away from the others, the smallest change that must still count.
    before.palette[3] = {10, 20, 31};
    // The copy takes the palette too, which keeps both pictures under one palette; only indices
    // are changed after this.
    IndexedImage after = before;
    for (const Change& change : c.changes) after.pixels[size_t(change.y) * 37 + change.x] = change.index;
    EXPECT_EQ(hosts::ChangedArea(before, after), c.area) << c.name;
  }
}

}  // namespace
