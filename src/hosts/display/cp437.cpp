/*
 * Maps Unicode characters to code page 437 and back through two tables; printable ASCII passes by
 * value and code 127 stands apart. NextUtf8 takes a text apart into characters that Cp437Code can
 * turn into codes, and Cp437Character followed by Utf8 leads the other way. Described quotes a
 * character through Utf8. No state is kept between calls: the position in a text belongs to the
 * caller.
 */
#include "hosts/display/cp437.h"

#include <cstdio>

namespace hosts {

namespace {
// Codes 1-31, eight to a line: the VGA's glyphs, which the console draws
// like any other (0, a blank, has no character of its own).
// clang-format off
constexpr char16_t kLowGlyphs[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
// clang-format on
constexpr char16_t kHouse = 0x2302;  // code 127

// Codes 128-255, eight to a line.
// clang-format off
constexpr char16_t kHighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on
}  // namespace

std::optional<uint8_t> Cp437Code(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return uint8_t(character);
  if (character == kHouse) return uint8_t(0x7F);
  // From 1, since entry 0 holds U+0000, which would otherwise match and come back as code 0.
  for (int i = 1; i < 32; ++i)
    if (kLowGlyphs[i] == character) return uint8_t(i);
  for (int i = 0; i < 128; ++i)
    if (kHighHalf[i] == character) return uint8_t(128 + i);
  return std::nullopt;
}

char32_t Cp437Character(uint8_t code) {
  // Codes 0 and 32 both give a space, so a 0 turned into a character and back becomes 32.
  if (code == 0) return U' ';
  if (code < 0x20) return kLowGlyphs[code];
  if (code == 0x7F) return kHouse;
  if (code >= 128) return kHighHalf[code - 128];
  return char32_t(code);
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // The shift binds before the OR. U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3F));
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// Needs `at` below text.size(). Every failure moves one byte only, so a good character after a
// broken lead is still found: C3 41 gives none, then 'A'.
std::optional<char32_t> NextUtf8(const std::string& text, size_t& at) {
  const auto byte = [&](size_t i) { return uint8_t(text[i]); };
  const uint8_t lead = byte(at);
  int extra = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // `least` is the smallest value that needs this length; anything lower is an overlong form.
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    ++at;
    return std::nullopt;
  }
  // The last continuation byte sits at `at + extra` and must lie inside the text.
  if (at + extra >= text.size()) {
    ++at;
    return std::nullopt;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    c = c << 6 | (byte(at + i) & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80, and is refused here. Four bytes can carry up to 0x1FFFFF,
  // hence the upper bound.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return std::nullopt;
  }
  at += extra + 1;
  return c;
}

namespace {
// Characters that show nothing of their own, or change how the rest of a
// line shows (controls, marks that join the quote, format and direction
// characters, a byte-order mark): quoted, they would mislead.
bool ShowsNothingOfItsOwn(char32_t c) {
  // U+00A0 counts as visible: the control range stops just before it.
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x300 && c < 0x370) || c == 0x61C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE01EF);
}
}  // namespace

std::string Described(char32_t character) {
  // Room for eight hex digits, the most a 32-bit value prints.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(character));
  if (ShowsNothingOfItsOwn(character)) return code;
  return "'" + Utf8(character) + "' (" + code + ")";
}

}  // namespace hosts
