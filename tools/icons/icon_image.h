// The desktop icon: the "V" of the picture's logo, cut out on a clear
// background and box-filtered to each icon size.
#pragma once

#include <cstdint>
#include <vector>

#include "pcx_image.h"

namespace icons {

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row
};

// The square of the 320x200 picture around the logo's first letter, with
// the picture's black and everything past the gap to the next letter
// transparent. Colours are the DAC's 6-bit values widened to 8 bits as a
// VGA shows them.
RgbaImage CutOutLogoLetter(const IndexedImage& picture);

// Resamples `square` to size x size pixels, each the area-weighted mean of
// the source pixels it covers, colours weighted by their alpha, rounded to
// nearest. Integer arithmetic only, so every machine writes the same bytes.
RgbaImage BoxFilter(const RgbaImage& square, int size);

}  // namespace icons
