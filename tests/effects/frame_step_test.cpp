#include "effects/frame_step.h"

#include <algorithm>

#include "effects/ball_swarm.h"
#include "effects/effects_fixture.h"
#include "effects/reference_model.h"
#include "support/frame_steps.h"
#include "support/program_on_machine.h"

namespace {

constexpr int kBandStart = 21760;
constexpr int kBandEnd = 57679;  // inclusive

uint8_t Sentinel(int offset) { return uint8_t(offset * 7 % 251 + 1); }

class FrameStepTest : public testing_support::EffectsTest {
 protected:
  void FillVideoWithSentinel() {
    for (int offset = 0; offset < 64000; ++offset) Video()[offset] = Sentinel(offset);
  }
  // Offset of the first byte that is not as it should be, or -1.
  int FirstFaultOutsideBand() {
    for (int offset = 0; offset < 64000; ++offset) {
      if (offset >= kBandStart && offset <= kBandEnd) continue;
      if (Video()[offset] != Sentinel(offset)) return offset;
    }
    return -1;
  }
  int FirstNonZeroBackBufferByte() {
    uint8_t* end = BackBuffer() + 64000;
    uint8_t* found = std::find_if(BackBuffer(), end, [](uint8_t b) { return b != 0; });
    return found == end ? -1 : int(found - BackBuffer());
  }
};

// Row 180 belongs to the band only up to pixel 79.
TEST_F(FrameStepTest, ShowBandCopiesAndClearBandZeroesExactlyTheBand) {
  RunAfterSetUp([&] {
    for (int offset = 0; offset < 64000; ++offset) BackBuffer()[offset] = uint8_t(offset % 199 + 1);
    FillVideoWithSentinel();
    effects::ShowBand();
    for (int offset = 0; offset < 64000; ++offset) {
      const bool in_band = offset >= kBandStart && offset <= kBandEnd;
      ASSERT_EQ(Video()[offset], in_band ? uint8_t(offset % 199 + 1) : Sentinel(offset)) << offset;
    }
    testing_support::ClearBand();
    for (int offset = 0; offset < 64000; ++offset) {
      const bool in_band = offset >= kBandStart && offset <= kBandEnd;
      ASSERT_EQ(BackBuffer()[offset], in_band ? 0 : uint8_t(offset % 199 + 1)) << offset;
    }
  });
}

// A whole pass of the message, then the frames around the Phase wrap: no
// frame writes outside the band, and each leaves the back buffer all zero.
TEST_F(FrameStepTest, FramesStayInTheBandAndLeaveTheBackBufferClear) {
  RunAfterSetUp([&] {
    FillVideoWithSentinel();
    int frames_with_pixels = 0;
    auto render_and_check = [&](int frame) {
      effects::RenderFrame();
      ASSERT_EQ(FirstFaultOutsideBand(), -1) << "frame " << frame;
      ASSERT_EQ(FirstNonZeroBackBufferByte(), -1) << "frame " << frame;
      if (std::any_of(Video().begin() + kBandStart, Video().begin() + kBandEnd + 1, [](uint8_t b) { return b != 0; }))
        ++frames_with_pixels;
    };
    for (int frame = 1; frame <= reference::kPassFrames; ++frame) render_and_check(frame);
    effects::Phase = 32767 - 100;
    for (int frame = 1; frame <= 200; ++frame) render_and_check(frame);
    EXPECT_EQ(frames_with_pixels, reference::kPassFrames + 200);
  });
}

// Entered inside a retrace that began while the program was busy, the wait
// lets it pass and returns at the next one's start, so that a frame's
// drawing always gets a whole frame's time.
TEST(WaitRetraceTest, EnteredMidRetraceReturnsAtTheNextRetraceStart) {
  pc::Machine machine;
  machine.SetVideoMode(0x13);
  const pc::RetraceSchedule& retrace = machine.Retrace();
  testing_support::RunAsProgram(machine, [&] {
    effects::WaitRetrace();
    const pc::Picoseconds first = machine.TheClock().Now();
    ASSERT_EQ(first, retrace.NextRetraceStart(first - 1));
    // The program looks at the status once mid-frame, then works on into
    // the middle of the next retrace.
    machine.TheClock().WaitUntil(first + 5 * pc::kPicosecondsPerMillisecond);
    ASSERT_FALSE(platform::InPort(platform::kInputStatus1Port) & platform::kVerticalRetraceBit);
    const pc::Picoseconds next = retrace.NextRetraceStart(first);
    machine.TheClock().WaitUntil(next + retrace.RetraceLength() / 2);
    ASSERT_TRUE(retrace.InRetrace(machine.TheClock().Now()));
    effects::WaitRetrace();
    EXPECT_EQ(machine.TheClock().Now(), retrace.NextRetraceStart(next));
  });
}

}  // namespace
