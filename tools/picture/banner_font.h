#pragma once

#include "bitmap_font.h"

namespace picture {

// Bold capitals and figures with two-pixel strokes for the banner line.
const BitmapFont& bannerFont();

}  // namespace picture
