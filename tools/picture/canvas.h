#pragma once

#include <array>
#include <cstdint>

namespace artwork {

// One 320x200 frame of palette indices, row 0 first.
struct Canvas {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  std::array<std::uint8_t, kWidth * kHeight> pixels{};

  std::uint8_t& At(int x, int y) { return pixels[y * kWidth + x]; }
  std::uint8_t At(int x, int y) const { return pixels[y * kWidth + x]; }
};

// The rectangle, inclusive, that one part of the artwork may paint.
struct Area {
  int left, top, right, bottom;
};

}  // namespace artwork
