// Reads a PNG of any colour type and depth through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/content/rgb_image.h"

namespace hosts {

// A 320x200 picture, its transparency laid over black, or false with
// `reason` (libpng's words, or the size when it is another). The size is
// checked before any pixel is read.
bool ReadPng(const std::vector<std::uint8_t>& file, RgbImage& image, std::string& reason);

}  // namespace hosts
