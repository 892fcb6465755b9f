// Code page 437 against its chart: every code the text mode shows and the
// character it is, both ways, so that a slip in the table (a glyph refused,
// or written as its neighbour's code) shows.
#include "hosts/display/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The VGA's glyphs by code, sixteen to a row; code 0, a blank, as a space,
// FFh a no-break space.
const char* const kChart[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",   // 0x
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",   // 1x
    " !\"#$%&'()*+,-./",  // 2x
    "0123456789:;<=>?",   // 3x
    "@ABCDEFGHIJKLMNO",   // 4x
    "PQRSTUVWXYZ[\\]^_",  // 5x
    "`abcdefghijklmno",   // 6x
    "pqrstuvwxyz{|}~⌂",   // 7x
    "ÇüéâäàåçêëèïîìÄÅ",   // 8x
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",   // 9x
    "áíóúñÑªº¿⌐¬½¼¡«»",   // Ax
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",   // Bx
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",   // Cx
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",   // Dx
    "αßΓπΣσµτΦΘΩδ∞φε∩",   // Ex
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ",   // Fx
};

// The chart's characters in code order.
std::u32string ChartCharacters() {
  std::u32string out;
  for (const char* row : kChart) {
    const std::string text(row);
    for (std::size_t at = 0; at < text.size();) out += hosts::NextUtf8(text, at).value_or(U'?');
  }
  return out;
}

TEST(Cp437Test, EveryCodeShowsItsChartCharacter) {
  const std::u32string chart = ChartCharacters();
  ASSERT_EQ(chart.size(), 256u);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(hosts::Cp437Character(std::uint8_t(code)), chart[std::size_t(code)]) << "code " << std::hex << code;
}

TEST(Cp437Test, EveryChartCharacterIsItsCode) {
  const std::u32string chart = ChartCharacters();
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(hosts::Cp437Code(chart[std::size_t(code)]), std::optional<std::uint8_t>(code))
        << hosts::Described(chart[std::size_t(code)]);
}

// Nothing else has a code: no second character for one code, no control.
TEST(Cp437Test, OnlyTheChartsCharactersHaveACode) {
  const std::u32string chart = ChartCharacters();
  for (char32_t c = 0; c < 0x30000; ++c) {
    const std::optional<std::uint8_t> code = hosts::Cp437Code(c);
    if (code) {
      ASSERT_EQ(chart[*code], c) << hosts::Described(c) << " took code " << int(*code);
    }
  }
  for (char32_t control = 0; control < 0x20; ++control) EXPECT_FALSE(hosts::Cp437Code(control)) << int(control);
  EXPECT_FALSE(hosts::Cp437Code(0x7F));
  EXPECT_FALSE(hosts::Cp437Code(0x85));
}

}  // namespace
