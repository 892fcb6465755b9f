/*
 * Hands a test body to the emulated PC through a file-level pointer, because the program function
 * takes no arguments, and runs it once the effects are set up.
 */
#include "effects/effects_fixture.h"

#include "effects/ball_swarm.h"
#include "effects/dot_scroller.h"
#include "effects/frame_step.h"
#include "intro/intro_sequence.h"
#include "platform/pc/program_runner.h"
#include "platform/platform.h"

namespace testing_support {

namespace {
std::function<void()>* pending_body = nullptr;

void SetUpAndRunPendingBody() {
  platform::FloatingPointStartUp();
  platform::SetVideoMode(platform::kGraphicsMode);
  effects::InitBalls();
  intro::AssignPathParameters();
  effects::AllocateBackBuffer();
  effects::InitScroller();
  (*pending_body)();
}
}  // namespace

void EffectsTest::RunAfterSetUp(std::function<void()> body) {
  std::function<void()> with_buffer = [&] {
    // Read here and not earlier, because the set-up allocates the buffer just before this lambda
    // runs.
    back_buffer_ = effects::BackBuffer;
    body();
  };
  pending_body = &with_buffer;
  pc::RunProgram(machine_, SetUpAndRunPendingBody);
  pending_body = nullptr;
}

}  // namespace testing_support
