#pragma once

#include <array>
#include <cstdint>

namespace picture {

// One 320x200 frame of palette indices, row 0 first.
struct Canvas {
  static constexpr int width = 320;
  static constexpr int height = 200;

  std::array<std::uint8_t, width * height> pixels{};

  std::uint8_t& at(int x, int y) { return pixels[y * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

// The rectangle, inclusive, that one part of the artwork may paint.
struct Area {
  int left, top, right, bottom;
};

}  // namespace picture
