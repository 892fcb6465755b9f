// The image data of a PNG as libpng filters and compresses it: the zlib
// stream that goes into an IDAT or, in an animated PNG, an fdAT chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/display/image.h"
#include "hosts/record/changed_area.h"

namespace hosts {

struct CompressedImage {
  std::vector<uint8_t> zlib_stream;
  std::string error;  // set when libpng failed
};

// `area` of the image as 8-bit RGB, its rows turned into colours one at a
// time.
CompressedImage CompressIndexed(const IndexedImage& image, PixelRectangle area);

}  // namespace hosts
