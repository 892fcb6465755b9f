// The editable text form of a bitmap font: per glyph a "char 0xHH [name]"
// line and one row of 8 '.' or 'X' per scan line, all codes from 0 in
// order; ';' starts a comment line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace font_text {

struct FontShape {
  int rows;    // scan lines a glyph
  int glyphs;  // codes 0 to glyphs - 1
};

inline constexpr FontShape kRomFont{8, 128};
inline constexpr FontShape kTextFont{16, 256};

struct ParseResult {
  bool ok = false;
  std::vector<uint8_t> bytes;  // glyphs * rows, top row first, bit 7 leftmost
  std::string error;           // "line N: ..." when not ok
};

ParseResult Parse(const std::string& text, FontShape shape = kRomFont);

}  // namespace font_text
