// Reads the PCX files paint programs write: 8 bits per pixel in one plane
// with a 256-colour palette at the end, or in three planes (red, green,
// blue), run-length encoded or not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/content/rgb_image.h"

namespace hosts {

// A 320x200 picture, or false with `reason` (the size when it is another).
bool ReadPcx(const std::vector<std::uint8_t>& file, RgbImage& image, std::string& reason);

}  // namespace hosts
