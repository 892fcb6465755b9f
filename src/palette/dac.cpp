/*
 * Moves palette entries between memory and the DAC, and owns WorkPalette, which InitPalette zeroes
 * so that it agrees with a blacked-out DAC when the fade-in starts.
 */
#include "palette/dac.h"

#include "platform/platform.h"

namespace palette {

Palette WorkPalette;

void GetColor(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
  // One index write serves all three reads, which the DAC delivers as red, green, blue.
  platform::OutPort(platform::kDacReadIndexPort, index);
  red = platform::InPort(platform::kDacDataPort);
  green = platform::InPort(platform::kDacDataPort);
  blue = platform::InPort(platform::kDacDataPort);
}

// The whole-palette loops count with a wider counter so that 255 can end them.
void BlackOut() {
  for (uint16_t i = 0; i <= 255; ++i) SetColor(uint8_t(i), 0, 0, 0);
}

void ClearPalette(Palette& palette) {
  for (uint16_t i = 0; i <= 255; ++i) {
    // Entry i starts at byte 3 * i, so entry 255 fills bytes 765 to 767.
    palette.bytes[3 * i] = 0;
    palette.bytes[3 * i + 1] = 0;
    palette.bytes[3 * i + 2] = 0;
  }
}

void ReadPalette(Palette& palette) {
  for (uint16_t i = 0; i <= 255; ++i)
    GetColor(uint8_t(i), palette.bytes[3 * i], palette.bytes[3 * i + 1], palette.bytes[3 * i + 2]);
}

void InitPalette() { ClearPalette(WorkPalette); }

}  // namespace palette
