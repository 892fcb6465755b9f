#include "hosts/content/colour_reduction.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/display/image.h"

namespace {

// A lattice of 7 x 7 x 7 colours, each on the same number of pixels: its
// boxes tie in error, its channels in spread and its medians fall between
// equal weights at every step, so the median cut's tie rules (the first of
// equal boxes, the first widest channel, the lower median, equal levels
// ordered by the whole colour) and the k-means's (the first nearest centre)
// decide every entry. A picture must
// convert to the same bytes on every build, so the result is pinned.
hosts::RgbImage Lattice() {
  hosts::RgbImage image{320, 200, std::vector<std::uint8_t>(320 * 200 * 3, 0)};
  int k = 0;
  for (int y = 0; y < 200; ++y) {
    if (y >= 62 && y <= 181) continue;
    for (int x = 0; x < 320 && k < 343 * 74; ++x, ++k) {
      const int colour = k % 343;
      const int levels[3] = {8 + 8 * (colour / 49), 8 + 8 * (colour / 7 % 7), 8 + 8 * (colour % 7)};
      for (int c = 0; c < 3; ++c)
        image.rgb[(std::size_t(y) * 320 + x) * 3 + c] = hosts::Expand6To8(std::uint8_t(levels[c]));
    }
  }
  return image;
}

// FNV-1a over the palette and the pixels.
std::uint64_t Digest(const hosts::ReducedPicture& reduced) {
  std::uint64_t h = 14695981039346656037u;
  auto add = [&h](std::uint8_t b) { h = (h ^ b) * 1099511628211u; };
  for (const hosts::Rgb6& entry : reduced.palette)
    for (std::uint8_t level : entry) add(level);
  for (std::uint8_t pixel : reduced.pixels) add(pixel);
  return h;
}

TEST(ColourReductionTest, TiesAreBrokenTheSameWayEveryTime) {
  const hosts::RgbImage lattice = Lattice();
  const struct {
    const char* what;
    int passes;
    std::uint64_t digest;
  } cases[] = {{"median cut alone", 0, 0x3868091da4af4de7}, {"with k-means", 16, 0x648fa3f95581f24f}};
  for (const auto& c : cases) {
    const hosts::ReducedPicture reduced = hosts::ReduceColours(lattice, hosts::ReductionOptions{c.passes});
    EXPECT_EQ(Digest(reduced), c.digest) << c.what << std::hex << ": 0x" << Digest(reduced);
  }
}

}  // namespace
