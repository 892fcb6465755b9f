#include <gtest/gtest.h>

#include "platform/pc/machine.h"
#include "platform/pc/vga_timing.h"

namespace {

using pc::Picoseconds;

// Frames a second over a million frames of the schedule.
double RefreshHz(const pc::RetraceSchedule& s) {
  constexpr int64_t kFrames = 1'000'000;
  return double(kFrames) * 1e12 / double(s.FrameStart(kFrames) - s.FrameStart(0));
}

TEST(RetraceScheduleTest, GraphicsModeRefreshesAt70Point086Hz) {
  const pc::RetraceSchedule s(pc::kGraphicsTiming, 0);
  EXPECT_NEAR(RefreshHz(s), 70.086, 0.0005);
  // 800 x 449 dots at 25.175 MHz, exactly, with no drift after an hour.
  const int64_t frames = 252'310;  // about an hour
  EXPECT_EQ(s.FrameStart(frames), Picoseconds(__int128(frames) * 359'200 * 1'000'000'000'000 / 25'175'000));
  EXPECT_NEAR(double(s.RetraceLength()), 63.56e6, 0.01e6);  // two lines, ~64 us
}

TEST(RetraceScheduleTest, TextModeRefreshesAt70Point087Hz) {
  EXPECT_NEAR(RefreshHz(pc::RetraceSchedule(pc::kTextTiming, 0)), 70.087, 0.0005);
}

TEST(RetraceScheduleTest, BitIsSetOnlyDuringTheLastTwoLinesOfEachFrame) {
  const Picoseconds anchor = 5'000'000;
  const pc::RetraceSchedule s(pc::kGraphicsTiming, anchor);
  for (int64_t k : {0, 1, 2, 1000}) {
    const Picoseconds start = s.RetraceStart(k);
    EXPECT_FALSE(s.InRetrace(start - 1)) << k;
    EXPECT_TRUE(s.InRetrace(start)) << k;
    EXPECT_TRUE(s.InRetrace(s.FrameStart(k + 1) - 1)) << k;
    EXPECT_FALSE(s.InRetrace(s.FrameStart(k + 1))) << k;
    EXPECT_EQ(s.NextEdge(start - 1), start);
    EXPECT_EQ(s.NextEdge(start), s.FrameStart(k + 1));
    EXPECT_EQ(s.NextRetraceStart(start), s.RetraceStart(k + 1));
  }
}

// Polls the status port the way a retrace wait does.
Picoseconds WaitForRetraceStart(pc::Machine& m) {
  while (m.InPort(0x3DA) & 0x08) {
  }
  while (!(m.InPort(0x3DA) & 0x08)) {
  }
  return m.TheClock().Now();
}

TEST(RetraceWaitTest, SuccessiveWaitsReturnAtSuccessiveRetraceStarts) {
  pc::Machine machine;
  machine.SetVideoMode(0x13);
  const Picoseconds first = WaitForRetraceStart(machine);
  EXPECT_TRUE(machine.Retrace().InRetrace(first));
  // Called again at once, still inside that retrace: the next start, not this one.
  const Picoseconds second = WaitForRetraceStart(machine);
  EXPECT_EQ(second, machine.Retrace().NextRetraceStart(first));
  EXPECT_EQ(machine.RetraceWaitsReturned(), 2u);
}

TEST(RetraceWaitTest, WaitStartedMidFrameReturnsAtThatFramesRetrace) {
  pc::Machine machine;
  machine.SetVideoMode(0x13);
  const Picoseconds first = WaitForRetraceStart(machine);
  machine.Delay(5);  // well inside the next frame
  const Picoseconds second = WaitForRetraceStart(machine);
  EXPECT_EQ(second, machine.Retrace().NextRetraceStart(first));
}

class RetraceCounter final : public pc::MachineObserver {
 public:
  void OnRetraceStart(pc::Machine&, Picoseconds when) override { starts.push_back(when); }
  std::vector<Picoseconds> starts;
};

TEST(RetraceWaitTest, ObserverSeesEveryRetraceStartTheClockPasses) {
  pc::Machine machine;
  RetraceCounter counter;
  machine.SetObserver(&counter);
  machine.Delay(100);  // text mode: 100 ms holds 7 retrace starts at 70.087 Hz
  ASSERT_EQ(counter.starts.size(), 7u);
  for (size_t i = 1; i < counter.starts.size(); ++i)
    EXPECT_EQ(counter.starts[i], machine.Retrace().NextRetraceStart(counter.starts[i - 1]));
}

}  // namespace
