// A picture the intro can embed whose PCX file is exactly a given length:
// the black band rows in 63-pixel runs, the rows above and below in single
// bytes, as many of those pixels as the length asks for in two-byte runs.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/content/embedding_conditions.h"

namespace testing_support {

inline constexpr size_t kShortestSizedPcx = 128 + 120 * 12 + 80 * 320 + 769;
inline constexpr size_t kLongestSizedPcx = kShortestSizedPcx + 80 * 320;

// `length` from kShortestSizedPcx to kLongestSizedPcx.
inline std::vector<uint8_t> SizedPcx(size_t length) {
  std::vector<uint8_t> pcx(128, 0);
  const uint8_t header[] = {10, 5, 1, 8, 0, 0, 0, 0, 319 & 0xFF, 319 >> 8, 199, 0, 320 & 0xFF, 320 >> 8, 200, 0};
  std::copy(std::begin(header), std::end(header), pcx.begin());
  pcx[65] = 1;
  pcx[66] = 320 & 0xFF;
  pcx[67] = 320 >> 8;
  size_t doubled = length - kShortestSizedPcx;
  for (int y = 0; y < 200; ++y) {
    if (y >= 62 && y <= 181) {
      for (int run = 0; run < 5; ++run) pcx.insert(pcx.end(), {0xFF, 0});
      pcx.insert(pcx.end(), {0xC5, 0});
      continue;
    }
    for (int x = 0; x < 320; ++x) {
      const uint8_t value = uint8_t(1 + (x / 16 + y) % 150);
      if (doubled > 0) {
        pcx.push_back(0xC1);
        --doubled;
      }
      pcx.push_back(value);
    }
  }
  pcx.push_back(12);
  std::array<hosts::Rgb6, 256> palette{};
  for (int i = 1; i < 256; ++i) palette[i] = {uint8_t(i % 64), uint8_t(i * 7 % 64), uint8_t(i * 13 % 64)};
  for (const hosts::ReservedEntry& reserved : hosts::kReservedEntries) palette[reserved.entry] = reserved.colour;
  for (const hosts::Rgb6& colour : palette)
    for (uint8_t level : colour) pcx.push_back(uint8_t(level * 4));
  return pcx;
}

}  // namespace testing_support
