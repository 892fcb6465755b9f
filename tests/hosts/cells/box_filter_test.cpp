#include "hosts/cells/box_filter.h"

#include <gtest/gtest.h>

#include "hosts/cells/block_screen.h"

namespace {

using hosts::BoxFilter;
using hosts::IndexedImage;
using hosts::Rgb8;

// One row of grey pixels, the values given.
IndexedImage GreyRow(const std::vector<uint8_t>& values) {
  IndexedImage image;
  image.width = int(values.size());
  image.height = 1;
  for (size_t i = 0; i < values.size(); ++i) {
    image.pixels.push_back(uint8_t(i));
    image.palette[i] = {values[i], values[i], values[i]};
  }
  return image;
}

std::vector<uint8_t> Greys(const std::vector<Rgb8>& pixels) {
  std::vector<uint8_t> out;
  for (const Rgb8& p : pixels) out.push_back(p[0]);
  return out;
}

// Each target pixel is the mean of what it covers, partly covered source
// pixels weighted by the part, rounded to nearest.
TEST(BoxFilterTest, AveragesTheCoveredAreaAcross) {
  struct Case {
    std::vector<uint8_t> source;
    int target_width;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {{10, 20, 30}, 3, {10, 20, 30}},      // same size: a copy
      {{0, 255, 100, 101}, 2, {128, 101}},  // pairs, 127.5 and 100.5 rounded up
      {{0, 30, 90}, 2, {10, 70}},           // (2*0 + 30) / 3, (30 + 2*90) / 3
      {{255, 0, 0, 0, 0}, 3, {153, 0, 0}},  // 255 * 3/5
      {{9, 9, 9, 9, 9, 9, 9}, 1, {9}},      // one target pixel: the mean of all
  };
  for (const Case& c : cases) {
    BoxFilter filter(int(c.source.size()), 1, c.target_width, 1);
    std::vector<Rgb8> out;
    filter.Apply(GreyRow(c.source), out);
    EXPECT_EQ(Greys(out), c.expected) << "from " << c.source.size() << " to " << c.target_width;
  }
}

// Down as across, each channel on its own.
TEST(BoxFilterTest, AveragesDownAndKeepsChannelsApart) {
  IndexedImage image;
  image.width = 1;
  image.height = 3;
  image.pixels = {0, 1, 2};
  image.palette[0] = {255, 0, 0};
  image.palette[1] = {0, 255, 0};
  image.palette[2] = {0, 0, 255};
  BoxFilter filter(1, 3, 1, 2);
  std::vector<Rgb8> out;
  filter.Apply(image, out);
  EXPECT_EQ(out, (std::vector<Rgb8>{{170, 85, 0}, {0, 85, 170}}));
}

TEST(BlockLayoutTest, LargestCentredFourByThreeWithinThePicturesPixels) {
  struct Case {
    int columns, rows;
    hosts::BlockLayout expected;
  };
  const Case cases[] = {
      {80, 24, {8, 0, 64, 24}},                       // height-bound: 64 x 48 pixels
      {100, 40, {0, 1, 100, 37}},                     // width-bound: 100 x 74 pixels
      {400, 150, {67, 25, 266, 99}},                  // never more than the picture's 200 rows
      {1000, 1000, {367, 450, 266, 99}}, {1, 1, {}},  // no room for a 4:3 area at all
  };
  for (const Case& c : cases) EXPECT_EQ(hosts::FitPicture(c.columns, c.rows), c.expected) << c.columns << "x" << c.rows;
}

TEST(BlockLayoutTest, OnTheVgasTextScreenThePictureFillsEightyByTwentyFive) {
  struct Case {
    int columns, rows;
    hosts::BlockLayout expected;
  };
  const Case cases[] = {
      {80, 25, {0, 0, 80, 25}},        // every half-cell 4 x 4 pixels
      {80, 24, {2, 0, 76, 23}},        // height-bound
      {100, 40, {0, 4, 100, 31}},      // width-bound: 3.2 x 3.23 pixels a half-cell
      {400, 150, {40, 25, 320, 100}},  // the picture's own pixels, no more
      {1, 1, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hosts::FitPicture(c.columns, c.rows, hosts::PictureFit::kVgaTextScreen), c.expected)
        << c.columns << "x" << c.rows;
}

}  // namespace
