#include "palette/fades.h"

#include "platform/platform.h"

namespace palette {

void FadeInStep(const Palette& target, uint8_t red_on, uint8_t green_on, uint8_t blue_on) {
  const uint8_t enabled[3] = {red_on, green_on, blue_on};
  for (uint16_t i = 0; i < 768; ++i) {
    if (enabled[i % 3] == 1 && target.bytes[i] > WorkPalette.bytes[i]) ++WorkPalette.bytes[i];
  }
  WritePalette(WorkPalette);
}

void FadeToColorStep(uint8_t red, uint8_t green, uint8_t blue) {
  Palette live;
  ReadPalette(live);
  const uint8_t goal[3] = {red, green, blue};
  for (uint16_t i = 0; i < 768; ++i) {
    uint8_t& value = live.bytes[i];
    const uint8_t g = goal[i % 3];
    if (value < g) ++value;
    if (value > g) --value;
  }
  WritePalette(live);
}

void FadeOut(uint16_t delay_ms) {
  Palette live;
  ReadPalette(live);
  for (uint8_t step = 0; step < 64; ++step) {
    for (uint16_t i = 0; i < 768; ++i) {
      if (live.bytes[i] > 0) --live.bytes[i];
    }
    platform::Delay(delay_ms);
    WritePalette(live);
  }
}

}  // namespace palette
