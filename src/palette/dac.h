// The VGA DAC, reached only through its ports: one entry at a time, or the
// whole 256-entry palette entry 0 first.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

namespace palette {

// 256 entries of red, green, blue on the DAC's 6-bit scale.
struct Palette {
  uint8_t bytes[768];
};

// The running palette of the fade-in.
extern Palette WorkPalette;

// Inline: the fades write a whole palette with it every frame. Each call
// writes its own index: nothing relies on the DAC's auto-increment.
inline void SetColor(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  platform::OutPort(platform::kDacWriteIndexPort, index);
  platform::OutPort(platform::kDacDataPort, red);
  platform::OutPort(platform::kDacDataPort, green);
  platform::OutPort(platform::kDacDataPort, blue);
}

void GetColor(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
void BlackOut();
void ClearPalette(Palette& palette);
void ReadPalette(Palette& palette);
void InitPalette();

}  // namespace palette
