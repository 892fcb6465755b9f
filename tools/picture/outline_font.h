#pragma once

#include "bitmap_font.h"

namespace artwork {

// Solid bodies, three pixels per stem, for lettering that is drawn hollow with an outline around it.
const BitmapFont& OutlineFont();

}  // namespace artwork
