// Reads the PCX files paint programs write: 8 bits per pixel in one plane
// with a 256-colour palette at the end, or in three planes (red, green,
// blue); 16 colours (4 bits in one plane, or one bit in each of four) with
// the palette in the header; black and white; run-length encoded or not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/content/rgb_image.h"

namespace hosts {

// A 320x200 picture, or false with `reason` (the size when it is another).
bool ReadPcx(const std::vector<std::uint8_t>& file, RgbImage& image, std::string& reason);

}  // namespace hosts
