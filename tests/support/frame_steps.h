// Steps of a frame that the program itself never takes alone, for the
// tests, the benchmarks and the DOS step costs. Freestanding, so that the
// DOS test programs compile it too.
#pragma once

#include "effects/ball_swarm.h"
#include "effects/frame_step.h"
#include "platform/platform.h"

namespace testing_support {

// The whole animation band of the off-screen frame zeroed.
inline void ClearBand() {
  platform::FillWords(effects::BackBuffer, effects::kAnimationBandStart, effects::kAnimationBandLength / 2, 0);
}

// RenderFrame without WaitRetrace, its only wait.
inline void FrameWithoutWait() {
  effects::MoveBalls();
  effects::DrawFrame();
}

}  // namespace testing_support
