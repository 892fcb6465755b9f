/*
 * Tests the parser that turns a text font, one header and a block of dot and X rows per glyph,
 * into bytes. Small builders assemble whole fonts in memory, and the tests hand them to Parse and
 * look at its ok flag, error and bytes. The bytes of glyph c start at c times the rows per glyph.
 * Without a shape Parse wants 128 glyphs of 8 rows, with kTextFont 256 of 16. The last test parses
 * the font file named by STORED_FONT.
 */
#include "font_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string Glyph(int code, const std::string& rows) {
  char header[16];
  std::snprintf(header, sizeof header, "char 0x%02x\n", code);
  return header + rows;
}

const std::string kBlankRows = std::string("........\n") + "........\n" + "........\n" + "........\n" + "........\n" +
                               "........\n" + "........\n" + "........\n";

std::string FontWith(int special_code, const std::string& special_rows) {
  std::string text = "; test font\n";
  for (int c = 0; c < 128; ++c) text += Glyph(c, c == special_code ? special_rows : kBlankRows) + "\n";
  return text;
}

TEST(FontTextTest, RowsBecomeBytesTopFirstLeftmostInBitSeven) {
  const std::string rows = "X.......\n.......X\nXXXXXXXX\n" + std::string("........\n") + "........\n" + "........\n" +
                           "........\n" + "..X..X..\n";
  const font_text::ParseResult r = font_text::Parse(FontWith(0x41, rows));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.bytes[0x41 * 8 + 0], 0x80);
  EXPECT_EQ(r.bytes[0x41 * 8 + 1], 0x01);
  EXPECT_EQ(r.bytes[0x41 * 8 + 2], 0xFF);
  // Columns 2 and 5 are lit: bit 5 (0x20) plus bit 2 (0x04).
  EXPECT_EQ(r.bytes[0x41 * 8 + 7], 0x24);
}

struct Broken {
  const char* name;
  std::string text;
  std::string line;  // the error names this line
};

class BrokenFontTest : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenFontTest, IsRejectedWithTheLine) {
  const font_text::ParseResult r = font_text::Parse(GetParam().text);
  EXPECT_FALSE(r.ok);
  // rfind limited to position 0 is a prefix test, so the wording after the line number is left
  // open.
  EXPECT_EQ(r.error.rfind(GetParam().line, 0), 0u) << r.error;
}

// Ends the text just before the last header, so glyphs 0 to 0x7e are whole and only 0x7f is
// absent.
std::string Truncated() {
  std::string t = FontWith(-1, "");
  return t.substr(0, t.rfind("char 0x7f"));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, BrokenFontTest,
    ::testing::Values(Broken{"ShortRow", FontWith(0, ".......\n" + kBlankRows.substr(9)), "line 3:"},
                      Broken{"BadCharacter", FontWith(0, "#.......\n" + kBlankRows.substr(9)), "line 3:"},
                      Broken{"MissingGlyph", Truncated(), "line"},
                      Broken{"OutOfOrder", Glyph(1, kBlankRows), "line 1:"},
                      Broken{"NotAHeader", "chr 0x00\n" + kBlankRows, "line 1:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontTextTest, TheShapeSetsRowsAndGlyphs) {
  // Each glyph is 8 blank rows, row 8, then 7 more blank rows: substr(9) drops one row of 8 dots
  // and its newline.
  std::string tall;
  for (int c = 0; c < 256; ++c)
    tall += Glyph(c, kBlankRows + (c == 0xC4 ? "XXXXXXXX\n" : "........\n") + kBlankRows.substr(9));
  const font_text::ParseResult r = font_text::Parse(tall, font_text::kTextFont);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.bytes.size(), 256u * 16);
  EXPECT_EQ(r.bytes[0xC4 * 16 + 8], 0xFF);
  EXPECT_EQ(r.bytes[0xC4 * 16 + 7], 0);
  // An 8x8 font is no 8x16 font, nor the other way round.
  EXPECT_FALSE(font_text::Parse(FontWith(-1, ""), font_text::kTextFont).ok);
  EXPECT_FALSE(font_text::Parse(tall).ok);
}

TEST(FontTextTest, StoredFontParsesAndHasABlankSpaceAndLitLetters) {
  std::ifstream in(STORED_FONT);
  std::stringstream s;
  s << in.rdbuf();
  const font_text::ParseResult r = font_text::Parse(s.str());
  ASSERT_TRUE(r.ok) << r.error;
  for (int row = 0; row < 8; ++row) EXPECT_EQ(r.bytes[' ' * 8 + row], 0) << row;
  for (int code = '!'; code <= '~'; ++code) {
    int lit = 0;
    for (int row = 0; row < 8; ++row) lit += __builtin_popcount(r.bytes[code * 8 + row]);
    EXPECT_GT(lit, 0) << "glyph " << char(code) << " is blank";
  }
}

}  // namespace
