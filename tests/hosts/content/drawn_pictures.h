// Truecolour pictures with far more colours than the palette holds, black in
// rows 62-181 as the intro needs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "hosts/content/picture_files.h"

namespace testing_support {

inline bool InBlackRows(int y) { return y >= 62 && y <= 181; }

// Red across, green down, blue along the diagonal: 2,941 colours on the
// DAC's levels.
inline PixelBuffer Gradient() {
  PixelBuffer b;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (InBlackRows(y)) continue;
      std::uint8_t* p = b.At(x, y);
      p[0] = std::uint8_t(x * 255 / 319);
      p[1] = std::uint8_t(y * 255 / 199);
      p[2] = std::uint8_t((x + 2 * y) * 255 / 717);
    }
  return b;
}

// Soft blobs of colour with fine grain on them, like a photograph: 18,741
// colours on the DAC's levels.
inline PixelBuffer NoiseField() {
  PixelBuffer b;
  std::uint32_t seed = 12345;
  auto grain = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return int(seed >> 16 & 15) - 8;
  };
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (InBlackRows(y)) continue;
      std::uint8_t* p = b.At(x, y);
      const double u = x / 40.0, v = y / 25.0;
      const double channel[3] = {std::sin(u) * std::cos(v * 0.7), std::sin(u * 0.6 + v), std::cos(u * 1.3 - v * 0.4)};
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::clamp(int(128 + 110 * channel[c]) + grain(), 0, 255));
    }
  return b;
}

}  // namespace testing_support
