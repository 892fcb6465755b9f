// STEPCOST.COM: times each step of the intro's frames on the DOS back end,
// after the intro's own set-up, by the BIOS timer; the result goes to
// STEPCOST.BIN (step_costs.h).
#include "effects/ball_swarm.h"
#include "effects/dot_scroller.h"
#include "effects/frame_step.h"
#include "intro/intro_sequence.h"
#include "palette/fades.h"
#include "picture/picture.h"
#include "program_main.h"
#include "programs/dos_calls.h"
#include "programs/step_costs.h"
#include "support/frame_steps.h"

namespace {
using namespace testing_support;

constexpr char kResultPath[] = "STEPCOST.BIN";

// About 35 million cycles of each step, so that at 20000 cycles one tick
// either way is about 3 %.
constexpr uint32_t kCalls[kStepCount] = {17500, 11000, 8500, 4000, 4000, 25000, 8000,
                                         1500,  800,   1700, 800,  550,  30,    90};

void FadeIn() { palette::FadeInStep(intro::TargetPalette, 1, 1, 1); }
void FadeToBlack() { palette::FadeToColorStep(0, 0, 0); }

using testing_support::FrameWithoutWait;
void FadeInFrame() {
  FadeIn();
  FrameWithoutWait();
}
void FadeToBlackFrame() {
  FadeToBlack();
  FrameWithoutWait();
}
void FadeOutUndelayed() { palette::FadeOut(0); }

using Step = void (*)();
constexpr Step kSteps[kStepCount] = {effects::MoveBalls,
                                     effects::ScrollStep,
                                     effects::DrawBalls,
                                     effects::ShowBand,
                                     testing_support::ClearBand,
                                     effects::EraseDots,
                                     effects::EraseBalls,
                                     FadeIn,
                                     FadeToBlack,
                                     FrameWithoutWait,
                                     FadeInFrame,
                                     FadeToBlackFrame,
                                     FadeOutUndelayed,
                                     picture::DecodePicture};

// Starts on a tick's edge: the count is then short by less than one tick.
uint32_t TicksFor(Step step, uint32_t calls) {
  const uint32_t before = TimerTicks();
  while (TimerTicks() == before) {
  }
  const uint32_t start = TimerTicks();
  for (uint32_t i = 0; i < calls; ++i) step();
  return TimerTicks() - start;
}

StepCosts costs;
}  // namespace

extern "C" void ProgramMain() {
  platform::FloatingPointStartUp();
  palette::InitPalette();
  intro::SetupScreen();
  effects::InitScroller();
  effects::MoveBalls();  // the balls on their paths, not all at (0, 0)
  for (int i = 0; i < kStepCount; ++i) {
    costs.calls[i] = kCalls[i];
    costs.ticks[i] = TicksFor(kSteps[i], kCalls[i]);
  }
  platform::SetVideoMode(platform::kTextMode);
  const uint16_t file = CreateFile(kResultPath);
  WriteFile(file, &costs, sizeof(costs));
  CloseFile(file);
  Exit(0);
}
