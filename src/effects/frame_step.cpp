#include "effects/frame_step.h"

#include "effects/ball_swarm.h"
#include "effects/dot_scroller.h"

namespace effects {

platform::Frame BackBuffer;

void AllocateBackBuffer() {
  BackBuffer = platform::AllocateFrame();
  platform::FillWords(BackBuffer, 0, 32000, 0);
}

// All floating-point work comes before the wait; after it only integer work.
// Only the scroller and the balls draw into the band, so wiping what they
// drew leaves it all zero, as clearing the band would, in far fewer stores.
void RenderFrame() {
  MoveBalls();
  WaitRetrace();
  DrawFrame();
}

void DrawFrame() {
  ScrollStep();
  DrawBalls();
  ShowBand();
  EraseDots();
  EraseBalls();
}

// Returns at a retrace start it has seen happen, never inside one that was
// already running when it was called.
void WaitRetrace() {
  while (platform::InPort(platform::kInputStatus1Port) & platform::kVerticalRetraceBit) {
  }
  while (!(platform::InPort(platform::kInputStatus1Port) & platform::kVerticalRetraceBit)) {
  }
}

void ShowBand() {
  platform::CopyDwords(platform::VideoMemory(), BackBuffer, kAnimationBandStart, kAnimationBandLength / 4);
}

}  // namespace effects
