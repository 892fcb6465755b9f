#include "effects/dot_scroller.h"

#include "assets/content.h"
#include "effects/frame_step.h"

namespace effects {

WaveCell WaveTable[kWaveRows + 1][kWaveColumns + 1];
int16_t ScrollPos;

namespace {
// The dot is drawn 30 rows below its wave point.
constexpr uint16_t kDotDrop = 30 * 320;
}  // namespace

uint8_t FontBit(int16_t row) {
  const uint8_t code = assets::ShownContent->message[ScrollPos / 8 + 1];
  const uint8_t glyph_row = platform::RomFontByte(code, uint8_t(row - 1));
  return (glyph_row >> (7 - ScrollPos % 8)) & 1;
}

platform::Real WaveHeight(platform::Real x) { return 40.0f * platform::Sine((x + 75.0f) / 20.0f) + 90.0f; }

void BuildWaveTable() {
  for (int16_t row = 1; row <= kWaveRows; ++row) {
    for (int16_t column = 1; column <= kWaveColumns; ++column) {
      const platform::Real x = column + 2.5f * row;
      const int32_t y = platform::RoundToNearest(WaveHeight(x));
      WaveTable[row][column].offset = uint16_t((y - 1) * 320 + 4 * column - 1);
      WaveTable[row][column].lit = 0;
    }
  }
}

void InitScroller() {
  BuildWaveTable();
  ScrollPos = 1;
}

// Each row's flags are moved and its dots plotted in one pass: the flag
// moved into a column is the one that column shows, and the dots go in the
// same order, column 1 to 80, row 1 to 8.
void ScrollStep() {
  const platform::FrameWriter dots(BackBuffer, kDotDrop);
  for (int16_t row = 1; row <= kWaveRows; ++row) {
    WaveCell* cells = WaveTable[row];
    const uint8_t colour = uint8_t(255 - 2 * row);
#pragma GCC unroll 80
    for (int16_t column = 1; column < kWaveColumns; ++column) {
      const uint8_t lit = cells[column + 1].lit;
      cells[column].lit = lit;
      if (lit != 0) dots.Byte(cells[column].offset, colour);
    }
    const uint8_t entering = FontBit(row);
    cells[kWaveColumns].lit = entering;
    if (entering != 0) dots.Byte(cells[kWaveColumns].offset, colour);
  }
  ++ScrollPos;
  // The message's glyph columns, 8 to 2040: no 16-bit overflow.
  if (ScrollPos == int16_t(8 * assets::ShownContent->message[0])) ScrollPos = 1;
}

// Two stores per cell, no test of its flag.
void EraseDots() {
  const platform::FrameWriter dots(BackBuffer, kDotDrop);
  for (int16_t row = 1; row <= kWaveRows; ++row) {
    const WaveCell* cells = WaveTable[row];
#pragma GCC unroll 80
    for (int16_t column = 1; column <= kWaveColumns; ++column) dots.Byte(cells[column].offset, 0);
  }
}

}  // namespace effects
