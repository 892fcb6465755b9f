// One frame of the animation: the balls move, the retrace is waited for,
// scroller and balls draw into the off-screen frame, and only the band the
// animation lives in is copied to the screen and cleared.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

namespace effects {

// Rows 68-179 and the first 80 pixels of row 180.
inline constexpr uint16_t kAnimationBandStart = 21760;
inline constexpr uint16_t kAnimationBandEnd = 57679;  // inclusive
inline constexpr uint16_t kAnimationBandLength = kAnimationBandEnd - kAnimationBandStart + 1;
static_assert(kAnimationBandLength == 35920);

extern platform::Frame BackBuffer;

// Takes the 64000-byte block from the heap and zero-fills it.
void AllocateBackBuffer();

// MoveBalls, WaitRetrace, DrawFrame.
void RenderFrame();
void WaitRetrace();
// After the wait: the scroller and the balls drawn, the band shown, what
// they drew wiped.
void DrawFrame();
void ShowBand();

}  // namespace effects
