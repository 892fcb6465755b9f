#include "effects/dot_scroller.h"

#include "assets/scroll_message.h"
#include "effects/frame_step.h"

namespace effects {

WaveCell WaveTable[kWaveRows + 1][kWaveColumns + 1];
int16_t ScrollPos;

namespace {
// The dot is drawn 30 rows below its wave point.
constexpr uint16_t kDotDrop = 30 * 320;
constexpr int16_t kMessageColumns = 8 * assets::kScrollMessageLength;
}  // namespace

uint8_t FontBit(int16_t row) {
  const uint8_t code = assets::ScrollMessage[ScrollPos / 8 + 1];
  const uint8_t glyph_row = platform::RomFontByte(code, uint8_t(row - 1));
  return (glyph_row >> (7 - ScrollPos % 8)) & 1;
}

platform::Real WaveHeight(platform::Real x) {
  return 40.0f * platform::Sine((x + 75.0f) / 20.0f) + 90.0f;
}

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

void ScrollStep() {
  for (int16_t row = 1; row <= kWaveRows; ++row) {
    WaveCell* cells = WaveTable[row];
    for (int16_t column = 1; column < kWaveColumns; ++column) cells[column].lit = cells[column + 1].lit;
    cells[kWaveColumns].lit = FontBit(row);
    const uint8_t colour = uint8_t(255 - 2 * row);
    for (int16_t column = 1; column <= kWaveColumns; ++column) {
      if (cells[column].lit != 0) platform::PokeByte(BackBuffer, uint16_t(cells[column].offset + kDotDrop), colour);
    }
  }
  ++ScrollPos;
  if (ScrollPos == kMessageColumns) ScrollPos = 1;
}

}  // namespace effects
