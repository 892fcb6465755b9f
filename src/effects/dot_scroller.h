// The sine-wave dot scroller: every lit pixel of the message's 8x8 glyphs is
// one dot, dot columns 4 pixels apart, the glyph rows on one fixed, sheared
// wave. The text moves one glyph column per frame.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

namespace effects {

inline constexpr uint8_t kWaveRows = 8;
inline constexpr uint8_t kWaveColumns = 80;

struct WaveCell {
  uint16_t offset;  // frame offset of the wave point, 30 rows above the dot
  uint8_t lit;
};

// Indexed from 1 like the glyph rows and dot columns; index 0 is unused.
extern WaveCell WaveTable[kWaveRows + 1][kWaveColumns + 1];
extern int16_t ScrollPos;

uint8_t FontBit(int16_t row);
platform::Real WaveHeight(platform::Real x);
void BuildWaveTable();
void InitScroller();
void ScrollStep();
// Zeroes in BackBuffer the dot position of every cell, lit or not.
void EraseDots();

}  // namespace effects
