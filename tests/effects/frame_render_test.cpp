// Whole frames against the reference model: the band on screen after frame
// k is exactly the lit glyph pixels on the wave with the balls over them.
#include <ostream>
#include <vector>

#include "effects/ball_swarm.h"
#include "effects/effects_fixture.h"
#include "effects/frame_step.h"
#include "effects/reference_model.h"

namespace {

// Row 68, pixel 0 (68 x 320); the end is row 180, pixel 79 (180 x 320 + 79).
constexpr int kBandStart = 21760;
constexpr int kBandEnd = 57679;  // inclusive

// checked_frames must ascend, because the test only renders forward from one checked frame to the
// next.
struct RunCase {
  const char* name;
  int16_t phase_before_first_frame;
  std::vector<uint32_t> checked_frames;
};

void PrintTo(const RunCase& run, std::ostream* out) { *out << run.name; }

class FrameRenderTest : public testing_support::EffectsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FrameRenderTest, BandOnScreenIsTheReferenceFrame) {
  const RunCase& run = GetParam();
  RunAfterSetUp([&] {
    effects::Phase = run.phase_before_first_frame;
    uint32_t frame = 0;
    for (uint32_t checked : run.checked_frames) {
      while (frame < checked) {
        effects::RenderFrame();
        ++frame;
      }
      pc::FrameBytes expected{};
      // The phase goes up by one per frame, and the cast wraps it to 16 bits: 32677 + 91 becomes
      // -32768.
      reference::DrawFrame(frame, int16_t(run.phase_before_first_frame + frame), expected);
      int dots_and_balls = 0;
      for (int offset = kBandStart; offset <= kBandEnd; ++offset) {
        ASSERT_EQ(Video()[offset], expected[offset])
            << "frame " << frame << " x " << offset % 320 << " y " << offset / 320;
        // Keeps two empty bands from passing as a match.
        dots_and_balls += expected[offset] != 0;
      }
      EXPECT_GT(dots_and_balls, 0) << "frame " << frame;
    }
  });
}

// Frame 32 brings in the first glyph column, and 1119 and 1120 lie on either side of the message's
// restart. In the second run ball 41 is already past 32767 at frame 50 (32727 + 41), while the
// phase itself wraps at frame 91.
INSTANTIATE_TEST_SUITE_P(Runs, FrameRenderTest,
                         ::testing::Values(RunCase{"FromSetUp", 0, {1, 32, 80, 700, 1119, 1120, 1200}},
                                           RunCase{"AcrossThePhaseWrap", 32767 - 90, {50, 90, 91, 130, 171}}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
