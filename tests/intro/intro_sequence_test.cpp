/*
 * Runs the whole intro on an emulated machine and checks what it leaves behind: frame counts,
 * video mode, DAC colours, keyboard buffer and printed output. A test fills in an IntroRun, builds
 * the machine from run.config and hands both to Run, which returns the exit code. The settings in
 * config have to be made before the machine is built from them. The after_frame callback lets a
 * test look at the machine, or press a key, between frames; it gets the frame number, counted from
 * 1.
 */
#include "intro/intro_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/frame_step.h"
#include "support/intro_run.h"

namespace {

using testing_support::IntroRun;
using testing_support::KeyAfter;

// A key timing and the number of animation frames it must give. The fade-in ends with frame 65,
// and the animation draws at least one frame whenever the key came, so n is the larger of 1 and
// key_after - 65: 65 gives 1, 100 gives 35.
struct PhaseCase {
  uint32_t key_after;  // 0: waiting from the start
  uint32_t animation_frames;
};

class FrameCountTest : public ::testing::TestWithParam<PhaseCase> {};

// 1 frame before the fade-in, 64 during it, n of animation, 64 fading out.
TEST_P(FrameCountTest, RunDrawsOnePlusSixtyFourPlusNPlusSixtyFourFrames) {
  const PhaseCase c = GetParam();
  IntroRun run;
  run.key_waiting_at_start = c.key_after == 0;
  if (c.key_after > 0) run.after_frame = KeyAfter(c.key_after);
  pc::Machine machine(run.config);
  EXPECT_EQ(testing_support::Run(run, machine), 0);
  EXPECT_EQ(machine.FramesCompleted(), 1 + 64 + c.animation_frames + 64);
  // One retrace wait per frame: a frame drawn without waiting, or an extra wait, breaks this.
  EXPECT_EQ(machine.RetraceWaitsReturned(), machine.FramesCompleted());
}

INSTANTIATE_TEST_SUITE_P(KeyTimings, FrameCountTest,
                         ::testing::Values(PhaseCase{0, 1},     // waiting before start-up
                                           PhaseCase{1, 1},     // pressed before the fade-in
                                           PhaseCase{65, 1},    // pressed in the fade-in's last frame
                                           PhaseCase{66, 1},    // after the first animation frame
                                           PhaseCase{100, 35},  // during the animation
                                           PhaseCase{500, 435}),
                         [](const auto& info) { return "KeyAfter" + std::to_string(info.param.key_after); });

// The animation must look at the key without taking it out of the buffer.
TEST(IntroSequenceTest, KeyThatEndedTheAnimationIsStillInTheBuffer) {
  IntroRun run;
  run.key_waiting_at_start = true;
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);
  ASSERT_EQ(machine.Keyboard().Size(), 1u);
  EXPECT_EQ(machine.Keyboard().Front(), testing_support::kSpace);
}

TEST(IntroSequenceTest, EndsInTextModeWithTheTextColoursLoaded) {
  IntroRun run;
  run.key_waiting_at_start = true;
  bool dac_black_at_last_frame = false;
  run.after_frame = [&](pc::Machine& m, uint32_t frame) {
    // With the key waiting, the run has 1 + 64 + 1 + 64 = 130 frames, so this is the last one. The
    // DAC must be sampled here, because the return to text mode loads colours again before Run
    // returns.
    if (frame != 130) return;
    const auto& c = m.TheDac().Colours();
    dac_black_at_last_frame = std::all_of(c.begin(), c.end(), [](const pc::Rgb6& e) { return e == pc::Rgb6{}; });
  };
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);
  EXPECT_TRUE(dac_black_at_last_frame);
  EXPECT_EQ(machine.Mode(), 0x03);
  EXPECT_EQ(machine.TheDac().Colours()[0x3F], (pc::Rgb6{63, 63, 63}));  // bright white is back
  EXPECT_EQ(machine.TheDac().Colours()[0x01], (pc::Rgb6{0, 0, 42}));
}

TEST(IntroSequenceTest, StartUpFadeTakesSixtyFourDelaysOfTenMilliseconds) {
  IntroRun run;
  run.key_waiting_at_start = true;
  pc::Picoseconds first_frame_time = 0;
  run.after_frame = [&](pc::Machine& m, uint32_t frame) {
    if (frame == 1) first_frame_time = m.TheClock().Now();
  };
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);
  // 640 ms of delays, then at most a refresh or two of waiting for the first retrace.
  EXPECT_GE(first_frame_time, 640 * pc::kPicosecondsPerMillisecond);
  // The allowance is two refreshes of 14.3 ms, which puts the limit at 668.6 ms.
  EXPECT_LT(first_frame_time, 640 * pc::kPicosecondsPerMillisecond + 2 * 14'300'000'000LL);
}

TEST(IntroSequenceTest, StartedFromGraphicsModeFadesATextScreen) {
  IntroRun run;
  run.config.start_mode = 0x13;
  run.key_waiting_at_start = true;
  pc::Machine machine(run.config);
  EXPECT_EQ(testing_support::Run(run, machine), 0);
  EXPECT_EQ(machine.FramesCompleted(), 130u);
  EXPECT_EQ(machine.Text().RowText(0), "Intro C0Ded By : Ravlok Of Kyr");
}

// The mode is already 0x13 when the run stops, so the mode switch comes before the allocation.
TEST(IntroSequenceTest, FailedAllocationEndsWith203InGraphicsModeBeforeAnyFrame) {
  IntroRun run;
  run.config.heap_can_supply_frame = false;
  run.key_waiting_at_start = true;
  pc::Machine machine(run.config);
  EXPECT_EQ(testing_support::Run(run, machine), 203);
  EXPECT_EQ(machine.FramesCompleted(), 0u);
  EXPECT_EQ(machine.Mode(), 0x13);
  EXPECT_EQ(machine.StandardOutput(), "Runtime error 203: heap overflow\r\n");
  // Still the mode's default colours: nothing loaded the picture palette.
  EXPECT_EQ(machine.TheDac().Colours()[15], (pc::Rgb6{63, 63, 63}));
  EXPECT_EQ(machine.TheDac().Colours()[31], (pc::Rgb6{63, 63, 63}));
}

// The band of BackBuffer is clean between frames, and nothing outside the
// band is ever written after set-up: sentinels put there survive every frame.
TEST(IntroSequenceTest, FramesTouchOnlyTheAnimationBand) {
  IntroRun run;
  pc::FrameBytes picture{};
  bool ok = true;
  uint32_t checked = 0;
  run.after_frame = [&](pc::Machine& m, uint32_t frame) {
    pc::FrameBytes& video = m.VideoMemory();
    const uint8_t* back = m.BackBufferBlock();
    if (frame == 1) {
      // The sentinels go in after frame 1, when set-up is over. Their value varies with the
      // offset, so bytes copied from elsewhere in the frame can show up as well as a plain fill.
      for (int i = 0; i < pc::kFrameBytes; ++i)
        if (i < effects::kAnimationBandStart || i > effects::kAnimationBandEnd) video[i] = uint8_t(0xA5 ^ i);
      picture = video;
    }
    for (int i = 0; i < pc::kFrameBytes && ok; ++i) {
      const bool in_band = i >= effects::kAnimationBandStart && i <= effects::kAnimationBandEnd;
      if (back[i] != 0) ok = false;
      if (!in_band && video[i] != picture[i]) ok = false;
    }
    // A bad frame clears ok for good, so the count stops at the good frames before it. Comparing
    // it with FramesCompleted also proves that the callback saw every frame.
    if (ok) ++checked;
    if (frame == 400) m.Keyboard().Press(testing_support::kSpace);
  };
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);
  EXPECT_TRUE(ok) << "first bad frame after " << checked << " good ones";
  EXPECT_EQ(checked, machine.FramesCompleted());
}

TEST(IntroSequenceTest, FadeInRisesOneStepPerFrameTowardsTheTarget) {
  IntroRun run;
  run.key_waiting_at_start = true;
  std::vector<pc::DacColours> after(131);
  run.after_frame = [&](pc::Machine& m, uint32_t frame) { after[frame] = m.TheDac().Colours(); };
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);
  const palette::Palette& target = intro::TargetPalette;
  // Frame 1 is still black, and frame 64 has had 63 steps, enough for the highest DAC value.
  // Frames 65 and 66 show that nothing overshoots. A target of 20 reads 1 in frame 2 and 20 from
  // frame 21 on.
  for (uint32_t frame : {1u, 2u, 33u, 64u, 65u, 66u}) {
    const uint32_t steps = frame - 1;
    for (int i = 0; i < 768; ++i) {
      const uint8_t want = std::min<uint32_t>(steps, target.bytes[i]);
      ASSERT_EQ(after[frame][i / 3][i % 3], want) << "frame " << frame << " byte " << i;
    }
  }
}

}  // namespace
