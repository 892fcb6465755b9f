#include "hosts/record/display_scaler.h"

#include <gtest/gtest.h>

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
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 7 + i / 256);
  for (int i = 0; i < 256; ++i) image.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
  return image;
}

uint8_t At(const IndexedImage& image, int x, int y) { return image.pixels[size_t(y) * image.width + x]; }

struct ExactBlocks {
  int source_width, source_height, scale, block_width, block_height;
};

class ExactBlockTest : public ::testing::TestWithParam<ExactBlocks> {};

TEST_P(ExactBlockTest, EveryOutputPixelTakesTheSourcePixelOfItsBlock) {
  const ExactBlocks c = GetParam();
  const IndexedImage source = Numbered(c.source_width, c.source_height);
  const IndexedImage out = hosts::ScaleNearest(source, hosts::FrameSizeForScale(c.scale));
  ASSERT_EQ(out.width, c.source_width * c.block_width);
  ASSERT_EQ(out.height, c.source_height * c.block_height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      ASSERT_EQ(At(out, x, y), At(source, x / c.block_width, y / c.block_height)) << x << "," << y;
  EXPECT_EQ(out.palette, source.palette);
}

INSTANTIATE_TEST_SUITE_P(Scales, ExactBlockTest,
                         ::testing::Values(ExactBlocks{320, 200, 5, 5, 6},   // the default: graphics 5x6
                                           ExactBlocks{320, 200, 10, 10, 12}));

// Run lengths of equal indices along a line of the output.
std::vector<int> Runs(const IndexedImage& image, bool along_row) {
  std::vector<int> runs;
  const int length = along_row ? image.width : image.height;
  for (int i = 0; i < length; ++i) {
    const uint8_t here = along_row ? At(image, i, 0) : At(image, 0, i);
    const uint8_t before = i == 0 ? uint8_t(~here) : (along_row ? At(image, i - 1, 0) : At(image, 0, i - 1));
    if (here != before) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

TEST(DisplayScalerTest, TextAtTheDefaultScaleMixesColumnWidthsAndKeepsCellsExact) {
  IndexedImage checker = Numbered(720, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 720; ++x) checker.pixels[size_t(y) * 720 + x] = uint8_t((x + y) % 2);
  const IndexedImage out = hosts::ScaleNearest(checker, hosts::FrameSizeForScale(5));
  ASSERT_EQ(out.width, 1600);
  ASSERT_EQ(out.height, 1200);
  const std::vector<int> columns = Runs(out, true);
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
      EXPECT_EQ(hosts::ScaleToRgb24(source, size), hosts::ToRgb24(hosts::ScaleNearest(source, size)))
          << source.width << " at " << scale;
    }
}

TEST(DisplayScalerTest, SameColoursLooksAtColoursNotIndices) {
  IndexedImage a = Numbered(4, 2);
  IndexedImage b = a;
  for (uint8_t& p : b.pixels) p = uint8_t(p + 1);
  for (int i = 0; i < 256; ++i) b.palette[uint8_t(i + 1)] = a.palette[i];
  EXPECT_TRUE(hosts::SameColours(a, b));
  b.palette[uint8_t(a.pixels[5] + 1)][2] ^= 1;
  EXPECT_FALSE(hosts::SameColours(a, b));
  EXPECT_FALSE(hosts::SameColours(a, Numbered(2, 4)));
}

TEST(ChangedAreaTest, BoundsThePixelsWhoseColourChanged) {
  const IndexedImage before = Numbered(10, 8);
  IndexedImage after = before;
  EXPECT_FALSE(hosts::ChangedArea(before, after).has_value());
  after.palette[after.pixels[8 * 10 - 1]] = {1, 2, 3};  // a colour used only by the last pixel
  after.pixels[2 * 10 + 7] = uint8_t(after.pixels[2 * 10 + 7] + 1);
  after.pixels[5 * 10 + 3] = uint8_t(after.pixels[5 * 10 + 3] + 1);
  const auto area = hosts::ChangedArea(before, after);
  ASSERT_TRUE(area.has_value());
  // pixel (9, 7) changed through the palette, (7, 2) and (3, 5) by index
  EXPECT_EQ(*area, (hosts::PixelRectangle{3, 2, 7, 6}));
}

}  // namespace
