// The editable text form of an 8x8 font: per glyph a "char 0xHH [name]"
// line and 8 rows of 8 '.' or 'X', codes 0x00-0x7f in order; ';' starts a
// comment line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace font_text {

using GlyphBytes = std::array<uint8_t, 128 * 8>;

struct ParseResult {
  bool ok = false;
  GlyphBytes bytes{};
  std::string error;  // "line N: ..." when not ok
};

ParseResult Parse(const std::string& text);

}  // namespace font_text
