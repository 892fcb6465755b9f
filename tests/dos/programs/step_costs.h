// STEPCOST.BIN, which STEPCOST.COM writes: BIOS timer ticks taken by many
// calls of each step of the intro's frames, for the cost of one call in
// DOSBox cycles.
#pragma once

#include <stdint.h>

namespace testrunner {

inline constexpr int kStepCount = 7;
inline constexpr const char* kStepNames[kStepCount] = {
    "MoveBalls", "ScrollStep", "DrawBalls", "ShowBand", "ClearBand", "FadeInStep", "FadeToColorStep"};

struct StepCosts {
  uint32_t calls[kStepCount];
  uint32_t ticks[kStepCount];
};

}  // namespace testrunner
