// Encodes an indexed picture as a sixel image, pixel for pixel: palette
// index i becomes colour register i, and each band of six rows is, per
// colour in it, runs of one sixel character.
#pragma once

#include <string>

#include "hosts/display/image.h"

namespace hosts {

// Appends the whole device control string (ESC P ... ESC \). Pixels are
// drawn in their register's colour over a transparent background, so a
// last band of fewer than six rows sets only the rows the picture has.
void AppendSixel(const IndexedImage& image, std::string& out);

}  // namespace hosts
