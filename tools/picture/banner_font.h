#pragma once

#include "bitmap_font.h"

namespace artwork {

// Bold capitals and figures with two-pixel strokes for the banner line.
const BitmapFont& BannerFont();

}  // namespace artwork
