// A PNG is read only as far as its rows: whatever follows them in the
// compressed stream, however much it would inflate to, is not read.
#include <gtest/gtest.h>

#include "hosts/content/colour_reduction.h"
#include "hosts/content/picture_input.h"
#include "hosts/content/png_bomb.h"
#include "hosts/content/png_reader.h"

namespace {

using namespace testing_support;

// About 15 GB of zeros after the rows in a file just under the 16 MB a
// picture may have; its last checksum is wrong, which a reader that went on
// to the end of the stream would find (after half a minute of inflating).
TEST(PngLimitsTest, DeflatedZerosAfterTheRowsAreNotRead) {
  const std::vector<std::uint8_t> bomb = IdatBomb(15000, true);
  ASSERT_GT(bomb.size(), 15'000'000u);
  ASSERT_LT(bomb.size(), 16u << 20);
  hosts::RgbImage image;
  std::string reason;
  ASSERT_TRUE(hosts::ReadPng(bomb, image, reason)) << reason;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t grey = BombGrey(x, y);
      ASSERT_EQ(std::vector<std::uint8_t>(image.At(x, y), image.At(x, y) + 3), std::vector<std::uint8_t>(3, grey))
          << "pixel " << x << ", " << y;
    }
}

// The rows themselves are still checked: the same damage in their chunk is
// refused.
TEST(PngLimitsTest, TheRowsOwnChunkIsStillChecked) {
  std::vector<std::uint8_t> png = IdatBomb(1, false);
  // The first IDAT's checksum: 8 signature, 25 IHDR, then the chunk.
  const std::size_t length = std::size_t(png[33]) << 24 | png[34] << 16 | png[35] << 8 | png[36];
  png[33 + 8 + length + 3] ^= 0xFF;
  hosts::RgbImage image;
  std::string reason;
  EXPECT_FALSE(hosts::ReadPng(png, image, reason));
  EXPECT_EQ(reason, "PNG: IDAT: CRC error");
}

}  // namespace
