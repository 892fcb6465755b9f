// STEPCOST.BIN, which STEPCOST.COM writes: BIOS timer ticks taken by many
// calls of each step of the intro's frames, for the cost of one call in
// DOSBox cycles.
#pragma once

#include <stdint.h>

namespace testing_support {

// The steps one by one, then the whole work of a frame (RenderFrame but
// for its retrace wait) alone and behind each fade's step, then the two
// big pieces of the run besides its frames.
inline constexpr int kStepCount = 14;
inline constexpr const char* kStepNames[kStepCount] = {
    "MoveBalls",  "ScrollStep",   "DrawBalls",       "ShowBand",       "ClearBand",       "EraseDots",
    "EraseBalls", "FadeInStep",   "FadeToColorStep", "a frame's work", "a fade-in frame", "a fade-to-black frame",
    "FadeOut(0)", "DecodePicture"};

struct StepCosts {
  uint32_t calls[kStepCount];
  uint32_t ticks[kStepCount];
};

}  // namespace testing_support
