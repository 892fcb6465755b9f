/*
 * Draws the intro's opening frames, then copies the palette, wave offsets and ball positions they
 * leave into a DrawingState, and hashes a longer run of ball moves. The three functions share the
 * effects' global state, so their order matters: HashOfPath overwrites Phase and the ball
 * positions, and RecordState has to read them first.
 */
#include "programs/frames_sequence.h"

#include "effects/ball_swarm.h"
#include "effects/dot_scroller.h"
#include "effects/frame_step.h"
#include "intro/intro_sequence.h"
#include "palette/fades.h"

namespace testing_support {

void DrawFirstFrames() {
  platform::FloatingPointStartUp();
  palette::InitPalette();
  intro::SetupScreen();
  effects::InitScroller();
  effects::RenderFrame();
  for (int pass = 0; pass < kFadeInPasses; ++pass) {
    palette::FadeInStep(intro::TargetPalette, 1, 1, 1);
    effects::RenderFrame();
  }
}

void RecordState(DrawingState& state) {
  palette::Palette dac;
  palette::ReadPalette(dac);
  for (uint16_t i = 0; i < sizeof(dac.bytes); ++i) state.dac[i] = dac.bytes[i];
  for (int row = 1; row <= effects::kWaveRows; ++row)
    for (int column = 1; column <= effects::kWaveColumns; ++column)
      state.wave_offsets[row - 1][column - 1] = effects::WaveTable[row][column].offset;
  for (int i = 1; i <= effects::kBallCount; ++i) {
    state.ball_x[i - 1] = effects::BallX[i];
    state.ball_y[i - 1] = effects::BallY[i];
  }
}

uint32_t HashOfPath() {
  uint32_t hash = kFnvBasis;
  // From 32067, move 701 takes Phase to -32768.
  effects::Phase = kPathStartPhase;
  for (uint16_t frame = 0; frame < kPathFrames; ++frame) {
    effects::MoveBalls();
    for (int i = 1; i <= effects::kBallCount; ++i)
      hash = HashWord(HashWord(hash, effects::BallX[i]), effects::BallY[i]);
  }
  return hash;
}

}  // namespace testing_support
