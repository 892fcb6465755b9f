// The three fades: one step per call for the fade-in and the fade to a
// colour (paced by the frame loop), and a complete timed fade to black.
#pragma once

#include <stdint.h>

#include "palette/dac.h"

namespace palette {

// A channel moves only when its flag is exactly 1.
void FadeInStep(const Palette& target, uint8_t red_on, uint8_t green_on, uint8_t blue_on);
void FadeToColorStep(uint8_t red, uint8_t green, uint8_t blue);
void FadeOut(uint16_t delay_ms);

}  // namespace palette
