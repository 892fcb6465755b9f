// Code page 437, the character set of the PC's text mode, and UTF-8: what a
// user types becomes the codes the closing screen shows, and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hosts {

// The code page 437 code of a Unicode character: ASCII 32-126 as itself, the
// glyphs of codes 1-31 and 127 (faces, card suits, notes, arrows, triangles,
// § ¶ ⌂) and of codes 128-255 (accented letters, box drawing, shading,
// Greek, symbols) as theirs; none for control characters (U+0000-U+001F,
// U+007F-U+009F), which are no glyphs, and for anything else.
std::optional<uint8_t> Cp437Code(char32_t character);

// The Unicode character the text mode shows for `code`: code 0, a blank, as
// a space.
char32_t Cp437Character(uint8_t code);

// `character` as UTF-8.
std::string Utf8(char32_t character);

// The next character of UTF-8 `text` from byte `at`, `at` moved past it;
// none when the bytes there are not UTF-8 (an overlong form, a surrogate, a
// stray or missing continuation byte), `at` then moved by one byte.
std::optional<char32_t> NextUtf8(const std::string& text, size_t& at);

// How a character is named in a message: 'é' (U+00E9), or U+0007 alone for
// a character that shows nothing of its own (a control, a joining mark, a
// format or direction character, U+FEFF).
std::string Described(char32_t character);

}  // namespace hosts
