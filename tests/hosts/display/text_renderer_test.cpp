// The text screen renderer: cells of nine dots, the blink bit, the cursor.
#include "hosts/display/text_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/default_palettes.h"
#include "support/text_rgba.h"

namespace {

using hosts::kTextCellHeight;
using hosts::kTextCellWidth;
using hosts::kTextScreenWidth;

// A test changes screen_, calls Render, then reads pixels_ through At. The Expect helpers work out
// the wanted colours from screen_ as it is when they run, so a cell must not change between Render
// and its check.
class TextRendererTest : public ::testing::Test {
 protected:
  TextRendererTest() {
    screen_.Clear(0x07);
    screen_.cursor_row = 24;  // out of the way unless a test moves it
    screen_.cursor_column = 79;
  }

  // Every pixel is first set to 0xEE, which is no colour index from 0 to 15, so a dot the renderer
  // leaves out fails its comparison instead of passing on what an earlier Render left.
  void Render(uint64_t refresh) {
    pixels_.assign(size_t(kTextScreenWidth) * hosts::kTextScreenHeight, 0xEE);
    hosts::RenderTextCells(screen_, refresh, pixels_.data());
  }
  uint8_t At(int row, int column, int line, int x) const {
    return pixels_[size_t(row * kTextCellHeight + line) * kTextScreenWidth + column * kTextCellWidth + x];
  }
  // The cell as its glyph and attribute would show it with the character on.
  void ExpectGlyph(int row, int column, int first_line = 0, int last_line = kTextCellHeight - 1) const {
    const pc::TextCell& cell = screen_.At(row, column);
    for (int line = first_line; line <= last_line; ++line) {
      const uint8_t bits = hosts::TextFontRow(cell.character, line);
      for (int x = 0; x < 8; ++x) {
        // Bit 7 is masked out of the background because it means blink: 0xF4 gives foreground 4
        // and background 7, not 15. Only the eight font columns are compared; a test that cares
        // about the ninth checks it itself.
        const uint8_t want = (bits & (0x80 >> x)) ? cell.attribute & 0x0F : (cell.attribute >> 4) & 0x07;
        ASSERT_EQ(At(row, column, line, x), want) << row << "," << column << " line " << line << " x " << x;
      }
    }
  }
  // A failed ASSERT leaves only this helper, not the test that called it. A width of 8 keeps the
  // ninth column out of the check.
  void ExpectFilled(int row, int column, int first_line, int last_line, uint8_t colour,
                    int width = kTextCellWidth) const {
    for (int line = first_line; line <= last_line; ++line)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(At(row, column, line, x), colour) << row << "," << column << " line " << line << " x " << x;
  }

  pc::TextScreen screen_;
  std::vector<uint8_t> pixels_;
};

TEST_F(TextRendererTest, OnlyTheLineDrawingCharactersRepeatTheirEighthColumnInTheNinth) {
  int checked_outside = 0;
  for (int code = 0; code < 256; ++code) {
    screen_.At(3, 10) = {uint8_t(code), 0x1E};  // yellow on blue
    Render(0);
    for (int line = 0; line < kTextCellHeight; ++line) {
      // Bit 0 is the eighth column, since the leftmost dot is 0x80 and 0x80 >> 7 is 1.
      const bool eighth_lit = hosts::TextFontRow(uint8_t(code), line) & 1;
      const bool repeats = code >= 0xC0 && code <= 0xDF;
      // With attribute 0x1E a repeated dot is 0x0E and any other ninth dot is the background,
      // 0x01. So 0xC4 carries its line on, while a letter with a lit eighth column still ends in
      // background.
      ASSERT_EQ(At(3, 10, line, 8), repeats && eighth_lit ? 0x0E : 0x01) << std::hex << code << " line " << line;
      if (eighth_lit && !repeats) ++checked_outside;
    }
    ASSERT_EQ(hosts::RepeatsEighthColumn(uint8_t(code)), code >= 0xC0 && code <= 0xDF) << code;
  }
  EXPECT_GT(checked_outside, 0);  // some glyph outside the range lights its eighth column
}

TEST_F(TextRendererTest, HorizontalLinesRunOnAcrossCellsAndVerticalLinesAcrossRows) {
  for (int column = 0; column < 5; ++column) screen_.At(2, column) = {0xC4, 0x07};  // ─────
  for (int column = 0; column < 5; ++column) screen_.At(5, column) = {0xCD, 0x07};  // ═════
  for (int row = 6; row < 9; ++row) screen_.At(row, 0) = {0xBA, 0x07};              // ║
  Render(0);
  for (int x = 0; x < 5 * kTextCellWidth; ++x) {
    // Dot 13 of the line is column 1, dot 4. The walk takes in dot 8 of each cell, where a line
    // that did not repeat its eighth column would show a gap.
    const int column = x / kTextCellWidth, dot = x % kTextCellWidth;
    for (int line : {7, 8}) EXPECT_EQ(At(2, column, line, dot), 7) << x;
    for (int line : {5, 6, 9, 10}) EXPECT_EQ(At(5, column, line, dot), 7) << x;
    EXPECT_EQ(At(5, column, 7, dot), 0) << x;
  }
  for (int y = 6 * kTextCellHeight; y < 9 * kTextCellHeight; ++y)
    for (int dot : {1, 2, 5, 6}) EXPECT_EQ(At(y / kTextCellHeight, 0, y % kTextCellHeight, dot), 7) << y;
}

struct BlinkCase {
  uint64_t refresh;
  bool characters_on;
  bool cursor_on;
};

// Takes the screen and helpers from the fixture and the refresh count from the parameter, so each
// case starts from a newly cleared screen.
class BlinkPhaseTest : public TextRendererTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkPhaseTest, BlinkingCharactersAndTheCursorShowInTheirOnHalves) {
  const BlinkCase& c = GetParam();
  EXPECT_EQ(hosts::CharacterBlinkOn(c.refresh), c.characters_on);
  EXPECT_EQ(hosts::CursorOn(c.refresh), c.cursor_on);

  screen_.At(0, 0) = {'A', 0xF4};   // blinking red on light grey: bit 7 blinks, the background stays 7
  screen_.At(0, 1) = {'A', 0x74};   // the same without blink
  screen_.At(1, 0) = {0xDB, 0x8E};  // blinking full block: its ninth column too
  screen_.At(4, 0) = {'g', 0x0F};   // under the cursor: descender and underline
  screen_.cursor_row = 4;
  screen_.cursor_column = 0;
  Render(c.refresh);

  if (c.characters_on) {
    ExpectGlyph(0, 0);
    // 0xDB lies in the repeating range, so all nine columns are lit. ExpectGlyph would look at
    // eight of them only.
    ExpectFilled(1, 0, 0, 15, 0x0E);
  } else {
    ExpectFilled(0, 0, 0, 15, 0x07);
    ExpectFilled(1, 0, 0, 15, 0x00);
  }
  ExpectGlyph(0, 1);  // no blink bit: always shown
  if (c.cursor_on) {
    // Scan lines 13 and 14 over the eight character columns, as a VGA in
    // mode 3 draws it; line 15 and the ninth column stay the cell's.
    ExpectGlyph(4, 0, 0, 12);
    ExpectFilled(4, 0, 13, 14, 0x0F, 8);
    ExpectGlyph(4, 0, 15, 15);
    // 'g' is outside the repeating range and its background is 0, so a lit ninth dot could only
    // come from a cursor drawn too wide.
    for (int line = 0; line < kTextCellHeight; ++line) EXPECT_EQ(At(4, 0, line, 8), 0x00) << line;
  } else {
    ExpectGlyph(4, 0);
  }
}

TEST_F(TextRendererTest, TheCursorUnderlinesInTheForegroundOfItsCellEvenWhenItsCharacterBlinksOff) {
  // 0x9A splits into the blink bit, background 1 and foreground 0x0A. The cursor has to take the
  // 0x0A although the blink phase has replaced the character with background.
  screen_.At(7, 33) = {' ', 0x9A};  // blinking light green on blue
  screen_.cursor_row = 7;
  screen_.cursor_column = 33;
  Render(16);  // characters off, cursor on
  ExpectFilled(7, 33, 0, 12, 0x01);
  ExpectFilled(7, 33, 13, 14, 0x0A, 8);
  ExpectFilled(7, 33, 15, 15, 0x01);
  for (int line = 13; line <= 14; ++line) EXPECT_EQ(At(7, 33, line, 8), 0x01) << line;
  ExpectFilled(7, 32, 13, 14, 0x00);  // its neighbours keep their own cells
  ExpectFilled(7, 34, 13, 14, 0x00);
}

TEST_F(TextRendererTest, RgbaIsTheColourOfEachIndexThroughTheAttributeMapping) {
  screen_.At(0, 0) = {0xDB, 0x06};  // brown, DAC entry 14h
  screen_.At(0, 1) = {0xDB, 0x0F};
  const pc::DacColours& dac = pc::TextModeDefaultColours();
  std::vector<uint8_t> rgba(size_t(kTextScreenWidth) * hosts::kTextScreenHeight * 4);
  // Both renderings use refresh 0, since the comparison below goes pixel by pixel and another
  // blink phase could differ.
  testing_support::RenderTextRgba(screen_, dac, 0, rgba.data());
  Render(0);
  const std::array<hosts::Rgb8, 16> colours = hosts::TextColours(dac);
  EXPECT_EQ(colours[6], (hosts::Rgb8{170, 85, 0}));
  EXPECT_EQ(colours[15], (hosts::Rgb8{255, 255, 255}));
  EXPECT_EQ(colours[1], (hosts::Rgb8{0, 0, 170}));
  for (size_t i = 0; i < pixels_.size(); ++i) {
    // The pixel is itself the index into the sixteen colours, so this needs pixels_ filled by
    // Render first.
    const hosts::Rgb8& want = colours[pixels_[i]];
    ASSERT_EQ(rgba[4 * i], want[0]) << i;
    ASSERT_EQ(rgba[4 * i + 1], want[1]) << i;
    ASSERT_EQ(rgba[4 * i + 2], want[2]) << i;
    ASSERT_EQ(rgba[4 * i + 3], 255) << i;
  }
  // Ties two cells to known indexes, so that the loop above cannot pass on two pictures that agree
  // but are wrong: pixel 0 opens the first cell, pixel 9 the second.
  EXPECT_EQ(pixels_[0], 6);
  EXPECT_EQ(pixels_[kTextCellWidth], 15);
}

// The values sit at the edges of the phases: the cursor changes every 8 refreshes, characters
// every 16, and 32 starts over. 1'000'000'016 leaves 16 when divided by 32, so a long-running
// count must give the same phase as 16.
INSTANTIATE_TEST_SUITE_P(Refreshes, BlinkPhaseTest,
                         ::testing::Values(BlinkCase{0, true, true}, BlinkCase{7, true, true},
                                           BlinkCase{8, true, false}, BlinkCase{15, true, false},
                                           BlinkCase{16, false, true}, BlinkCase{24, false, false},
                                           BlinkCase{31, false, false}, BlinkCase{32, true, true},
                                           BlinkCase{1'000'000'016, false, true}));

}  // namespace
