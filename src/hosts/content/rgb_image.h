// A picture as read from the user's file, before it meets the intro's palette.
#pragma once

#include <cstdint>
#include <vector>

namespace hosts {

// 8-bit red, green, blue per pixel, rows top to bottom; transparency is
// already laid over black, the colour behind the picture.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3

  const std::uint8_t* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

}  // namespace hosts
