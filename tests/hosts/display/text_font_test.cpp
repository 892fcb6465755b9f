// The stored 8x16 text font: complete, embedded as stored, and drawn so
// that lines join across cells.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "font_text.h"
#include "hosts/display/text_renderer.h"

namespace {

font_text::ParseResult StoredFont() {
  std::ifstream in(STORED_TEXT_FONT);
  std::stringstream s;
  s << in.rdbuf();
  return font_text::Parse(s.str(), font_text::kTextFont);
}

int LitPixels(uint8_t code) {
  int lit = 0;
  for (int line = 0; line < 16; ++line) lit += __builtin_popcount(hosts::TextFontRow(code, line));
  return lit;
}

TEST(TextFontTest, TheStoredFileHas256GlyphsOf8x16AndTheBuildEmbedsThem) {
  const font_text::ParseResult font = StoredFont();
  ASSERT_TRUE(font.ok) << font.error;
  ASSERT_EQ(font.bytes.size(), 256u * 16);
  for (int code = 0; code < 256; ++code)
    for (int line = 0; line < 16; ++line)
      ASSERT_EQ(hosts::TextFontRow(uint8_t(code), line), font.bytes[size_t(code) * 16 + line]) << code << " " << line;
}

// 00h, 20h and FFh are the blanks of the character set.
bool Blank(int code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

TEST(TextFontTest, EveryCharacterButTheBlanksIsDrawnAndNoTwoAlike) {
  for (int code = 0; code < 256; ++code) {
    if (Blank(code)) {
      EXPECT_EQ(LitPixels(uint8_t(code)), 0) << std::hex << code;
    } else {
      EXPECT_GT(LitPixels(uint8_t(code)), 0) << std::hex << code;
    }
  }
  for (int a = 0; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b) {
      if (Blank(a) || Blank(b)) continue;
      int same = 0;
      for (int line = 0; line < 16; ++line)
        same += hosts::TextFontRow(uint8_t(a), line) == hosts::TextFontRow(uint8_t(b), line);
      EXPECT_LT(same, 16) << std::hex << a << " and " << b;
    }
}

TEST(TextFontTest, LettersAndDigitsKeepTheEighthColumnAndTheTopRowsDark) {
  for (int code = 0x21; code <= 0x7E; ++code) {
    if (code == '_') continue;  // runs on into its neighbours
    for (int line = 0; line < 16; ++line) EXPECT_EQ(hosts::TextFontRow(uint8_t(code), line) & 1, 0) << char(code);
    EXPECT_EQ(hosts::TextFontRow(uint8_t(code), 0), 0) << char(code);
  }
  // Descenders stay inside the cell, clear of the cell below.
  for (const char c : {'g', 'j', 'p', 'q', 'y'}) {
    EXPECT_NE(hosts::TextFontRow(uint8_t(c), 13) | hosts::TextFontRow(uint8_t(c), 14), 0) << c;
    EXPECT_EQ(hosts::TextFontRow(uint8_t(c), 15), 0) << c;
  }
}

// Which way a line-drawing character's lines leave its cell: 0 none,
// 1 single, 2 double.
struct Arms {
  uint8_t code;
  int up, down, left, right;
};

constexpr Arms kLineCharacters[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
    {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
    {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
    {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
    {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
    {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
    {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// What one cell edge shows for each style, so that the same style meets
// the same pixels in the next cell: columns across the top and bottom
// rows, scan lines down the left and right columns.
constexpr uint8_t kVerticalEdge[] = {0x00, 0x18, 0x66};           // ...XX... and .XX..XX.
constexpr uint16_t kHorizontalEdge[] = {0x0000, 0x0180, 0x0660};  // lines 7-8; 5-6 and 9-10

uint16_t ColumnBits(uint8_t code, int column) {
  uint16_t bits = 0;
  for (int line = 0; line < 16; ++line)
    if (hosts::TextFontRow(code, line) & (0x80 >> column)) bits |= uint16_t(0x8000 >> line);
  return bits;
}

class LineCharacterTest : public ::testing::TestWithParam<Arms> {};

TEST_P(LineCharacterTest, ItsLinesMeetTheCellEdgesWhereTheNeighboursLinesDo) {
  const Arms& a = GetParam();
  EXPECT_EQ(hosts::TextFontRow(a.code, 0), kVerticalEdge[a.up]);
  EXPECT_EQ(hosts::TextFontRow(a.code, 15), kVerticalEdge[a.down]);
  EXPECT_EQ(ColumnBits(a.code, 0), kHorizontalEdge[a.left]);
  EXPECT_EQ(ColumnBits(a.code, 7), kHorizontalEdge[a.right]);
  // Lines running right reach the ninth column only where it repeats the eighth.
  if (a.right) {
    EXPECT_TRUE(hosts::RepeatsEighthColumn(a.code));
  }
}

INSTANTIATE_TEST_SUITE_P(BoxDrawing, LineCharacterTest, ::testing::ValuesIn(kLineCharacters), [](const auto& info) {
  char name[8];
  std::snprintf(name, sizeof name, "x%02X", info.param.code);
  return std::string(name);
});

}  // namespace
