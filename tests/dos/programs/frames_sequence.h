// The steps FRAMES.COM runs, shared with the host test that runs them on
// the software PC: one code path, two back ends, the same results expected.
#pragma once

#include <stdint.h>

#include "programs/frames_dump.h"

namespace testing_support {

// The intro's set-up, first frame and kFadeInPasses passes of its fade-in.
void DrawFirstFrames();
void RecordState(DrawingState& state);
// Moves the balls on from kPathStartPhase for kPathFrames frames.
uint32_t HashOfPath();

}  // namespace testing_support
