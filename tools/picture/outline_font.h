#pragma once

#include "bitmap_font.h"

namespace picture {

// Solid bodies, three pixels per stem, for lettering that is drawn hollow with an outline around it.
const BitmapFont& outlineFont();

}  // namespace picture
