// The paced clock against a scripted real time: each pause moves real time
// on by one display refresh, as a browser's animation frame does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/pc/clock.h"
#include "platform/pc/machine.h"

namespace {

using pc::Picoseconds;
constexpr Picoseconds kMs = pc::kPicosecondsPerMillisecond;
constexpr Picoseconds kMaxLag = 250 * kMs;

struct ScriptedRealTime {
  Picoseconds now = 5000 * kMs;  // any origin
  Picoseconds step = 16'667 * kMs / 1000;
  int pauses = 0;
  // Real time at each pause, relative to the start.
  std::vector<Picoseconds> paused_at;

  std::unique_ptr<pc::PacedClock> MakeClock() {
    const Picoseconds origin = now;
    return std::make_unique<pc::PacedClock>([this] { return now; },
                                            [this, origin] {
                                              paused_at.push_back(now - origin);
                                              ++pauses;
                                              now += step;
                                            },
                                            kMaxLag);
  }
};

TEST(PacedClockTest, NowIsTheDeadlineAndWaitsPauseUntilRealTimeReachesIt) {
  ScriptedRealTime real;
  auto clock = real.MakeClock();
  EXPECT_EQ(clock->Now(), 0);
  clock->WaitUntil(40 * kMs);
  // Three refreshes of 16.667 ms reach 40 ms; the clock says 40 ms exactly.
  EXPECT_EQ(real.pauses, 3);
  EXPECT_EQ(clock->Now(), 40 * kMs);
  // A deadline real time has already passed returns without a pause.
  clock->WaitUntil(45 * kMs);
  EXPECT_EQ(real.pauses, 3);
  EXPECT_EQ(clock->Now(), 45 * kMs);
  // The past never comes back.
  clock->WaitUntil(10 * kMs);
  EXPECT_EQ(clock->Now(), 45 * kMs);
  EXPECT_EQ(real.pauses, 3);
}

TEST(PacedClockTest, CatchesUpWithoutPausingWhileBehindByLessThanTheLimit) {
  ScriptedRealTime real;
  auto clock = real.MakeClock();
  real.now += 200 * kMs;  // a late wake-up, below the limit
  for (Picoseconds t = 10 * kMs; t <= 200 * kMs; t += 10 * kMs) clock->WaitUntil(t);
  EXPECT_EQ(real.pauses, 0);
  clock->WaitUntil(210 * kMs);
  EXPECT_EQ(real.pauses, 1);
}

TEST(PacedClockTest, RebasesInsteadOfRacingAfterALongStop) {
  ScriptedRealTime real;
  auto clock = real.MakeClock();
  clock->WaitUntil(20 * kMs);
  const int before = real.pauses;
  real.now += 10'000 * kMs;  // a hidden tab
  clock->WaitUntil(30 * kMs);
  EXPECT_EQ(real.pauses, before);  // real time is past it: no pause
  // From here on real time counts from 30 ms again: 10 ms later is one refresh away.
  clock->WaitUntil(40 * kMs);
  EXPECT_EQ(real.pauses, before + 1);
  EXPECT_EQ(clock->Now(), 40 * kMs);
}

class RetraceCounter final : public pc::MachineObserver {
 public:
  void OnRetraceStart(pc::Machine&, Picoseconds) override { ++starts; }
  int starts = 0;
};

// At 60 refreshes a second, a machine on the paced clock still sees all
// 70 retraces of each second, and takes one second of real time for them.
TEST(PacedClockTest, MachineSeesEveryRetraceAtSixtyRefreshesASecond) {
  ScriptedRealTime real;
  const Picoseconds start = real.now;
  pc::Machine machine(pc::MachineConfig{}, real.MakeClock());
  machine.SetVideoMode(0x13);
  RetraceCounter counter;
  machine.SetObserver(&counter);
  machine.Delay(1000);
  EXPECT_EQ(counter.starts, 70);
  EXPECT_GE(real.now - start, 1000 * kMs);
  EXPECT_LT(real.now - start, 1000 * kMs + real.step);
  EXPECT_EQ(real.pauses, 60);
}

}  // namespace
