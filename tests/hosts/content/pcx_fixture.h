// Pictures drawn for the tests: a 320x200 frame of indices with a palette,
// written as the plainest PCX there is (every pixel its own one-pixel run),
// so that the file's layout is obvious and any byte can be edited.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/content/embedding_conditions.h"

namespace testing_support {

struct IndexedPicture {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(64000, 0);
  std::array<hosts::Rgb6, 256> palette{};  // 6-bit DAC levels

  // The reserved colours in place, a few free entries coloured, and some of
  // them drawn above and below the black rows.
  static IndexedPicture Conforming() {
    IndexedPicture picture;
    for (const hosts::ReservedEntry& reserved : hosts::kReservedEntries)
      picture.palette[reserved.entry] = reserved.colour;
    picture.palette[1] = {63, 0, 0};
    picture.palette[2] = {0, 40, 10};
    picture.palette[200] = {20, 30, 40};
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (y < 62 || y > 181) picture.At(x, y) = std::uint8_t((x / 7 + y) % 3 == 0 ? 1 : (x + y) % 5 == 0 ? 200 : 2);
    return picture;
  }

  std::uint8_t& At(int x, int y) { return pixels[std::size_t(y) * 320 + x]; }
};

inline constexpr std::size_t kFixtureMarker = 128 + 2 * 64000;

inline std::vector<std::uint8_t> PlainPcx(const IndexedPicture& picture) {
  std::vector<std::uint8_t> pcx(128, 0);
  pcx[0] = 10;
  pcx[1] = 5;
  pcx[2] = 1;
  pcx[3] = 8;
  pcx[8] = 319 & 0xFF;
  pcx[9] = 319 >> 8;
  pcx[10] = 199;
  pcx[12] = 320 & 0xFF;
  pcx[13] = 320 >> 8;
  pcx[14] = 200;
  pcx[65] = 1;
  pcx[66] = 320 & 0xFF;
  pcx[67] = 320 >> 8;
  for (std::uint8_t v : picture.pixels) {
    pcx.push_back(0xC1);
    pcx.push_back(v);
  }
  pcx.push_back(12);
  for (const hosts::Rgb6& c : picture.palette)
    for (std::uint8_t level : c) pcx.push_back(std::uint8_t(level * 4));
  return pcx;
}

}  // namespace testing_support
