// The software PC's ROM 8x8 character set, codes 0-127, 8 bytes a glyph,
// top row first, bit 7 leftmost.
#pragma once

#include <cstdint>

namespace pc {

uint8_t RomFontByte(uint8_t code, uint8_t row);

}  // namespace pc
