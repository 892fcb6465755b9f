#pragma once

#include <string>

#include "icon_image.h"

namespace icons {

// Writes `image` as an 8-bit RGBA PNG with fixed compression settings and
// no time stamp, so the same pixels always give the same file. Returns ""
// or why the file could not be written.
std::string WriteRgbaPng(const std::string& path, const RgbaImage& image);

}  // namespace icons
