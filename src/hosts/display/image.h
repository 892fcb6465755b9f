// What a monitor shows, as an indexed image with its palette in 8-bit RGB.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace hosts {

using Rgb8 = std::array<uint8_t, 3>;

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;      // width * height palette indices
  std::array<Rgb8, 256> palette{};  // only the used entries matter
  int palette_size = 256;
};

// The DAC's 6-bit intensity on the 8-bit scale, 63 becoming 255.
inline uint8_t Expand6To8(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

}  // namespace hosts
