// The image data of a PNG as libpng filters and compresses it: the zlib
// stream that goes into an IDAT or, in an animated PNG, an fdAT chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/record/changed_area.h"

namespace hosts {

struct CompressedImage {
  std::vector<uint8_t> zlib_stream;
  std::string error;  // set when libpng failed
};

// `area` of a packed RGB frame `frame_width` pixels wide, as 8-bit RGB.
CompressedImage CompressRgb(const std::vector<uint8_t>& rgb, int frame_width, PixelRectangle area);

}  // namespace hosts
