// Reads an 8-bit, single-plane, run-length encoded PCX file with its
// 256-colour palette at the end: the kind the picture generator writes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace icons {

struct Rgb {
  uint8_t r, g, b;
};

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;     // row by row, one palette index each
  std::array<Rgb, 256> palette{};  // 8-bit intensities as stored in the file
};

struct PcxResult {
  bool ok = false;
  IndexedImage image;
  std::string error;  // why the file was refused, when not ok
};

PcxResult DecodePcx(const std::vector<uint8_t>& file);

}  // namespace icons
