// The picker on simulated display clocks: a display refreshing at its own
// rate, its vsyncs sometimes late, takes the intro's 70.086 Hz refreshes.
#include "hosts/display/refresh_picker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <vector>

#include "hosts/display/cadence_tally.h"

namespace hosts {
namespace {

constexpr int64_t kSecond = 1'000'000'000;  // nanoseconds
// The intro's graphics refresh: 1796 / 125875 s.
int64_t IntroStart(uint64_t k) { return int64_t(k) * 1796 * kSecond / 125875; }
constexpr int64_t kIntroPeriod = 1796 * kSecond / 125875;

struct Simulated {
  std::vector<uint64_t> picks;  // per display instant
  std::vector<int64_t> instants;
  CadenceTally tally;
};

// Feeds the picker what a host holds at each instant: the last three
// refreshes begun, and the next one, already known but not yet due.
Simulated Simulate(const std::function<int64_t(int)>& instant_of, int instants) {
  Simulated run;
  std::optional<uint64_t> shown;
  for (int j = 0; j < instants; ++j) {
    const int64_t t = instant_of(j);
    uint64_t newest = 0;
    while (IntroStart(newest + 1) <= t) ++newest;
    const uint64_t first = newest >= 2 ? newest - 2 : 0;
    std::vector<int64_t> starts;
    for (uint64_t k = first; k <= newest + 1; ++k) starts.push_back(IntroStart(k));
    shown = RefreshOnScreen({starts, first}, t, shown);
    EXPECT_TRUE(shown.has_value());
    if (!shown) break;
    run.picks.push_back(*shown);
    run.instants.push_back(t);
    run.tally.Shown(*shown);
  }
  return run;
}

// Never out of order, never before its retrace, and first shown within
// `allowed_lag` of its start.
void ExpectSound(const Simulated& run, int64_t allowed_lag) {
  for (size_t j = 0; j < run.picks.size(); ++j) {
    ASSERT_LE(IntroStart(run.picks[j]), run.instants[j]) << "shown early at display instant " << j;
    if (j == 0) continue;
    ASSERT_GE(run.picks[j], run.picks[j - 1]) << "out of order at display instant " << j;
    if (run.picks[j] != run.picks[j - 1]) {
      ASSERT_LT(run.instants[j] - IntroStart(run.picks[j]), allowed_lag) << "late at display instant " << j;
    }
  }
}

struct FixedClockCase {
  double hz;
  int fewest_holds, most_holds;  // display refreshes an intro refresh stays
};

class FixedDisplay : public ::testing::TestWithParam<FixedClockCase> {};

TEST_P(FixedDisplay, EvenCadenceInOrderWithinOnePeriod) {
  const FixedClockCase c = GetParam();
  const int64_t period = std::llround(kSecond / c.hz);
  // Ten seconds, starting at an arbitrary phase to the intro.
  const Simulated run = Simulate([&](int j) { return 3'456'789 + int64_t(j) * period; }, int(10 * c.hz));
  ExpectSound(run, period);
  const auto& histogram = run.tally.Histogram();
  for (int n = 0; n <= CadenceTally::kLongest; ++n) {
    if (n < c.fewest_holds || n > c.most_holds) {
      EXPECT_EQ(histogram[n], 0u) << n << " display refreshes";
    }
  }
  // Every refresh of the ten seconds is accounted for, at the share the
  // two rates give.
  const double intro_refreshes = double(run.picks.back() - run.picks.front());
  EXPECT_NEAR(double(run.tally.Skipped()) / intro_refreshes, std::max(0.0, 1 - c.hz / 70.086), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rates, FixedDisplay,
                         ::testing::Values(FixedClockCase{60, 0, 1}, FixedClockCase{59.94, 0, 1},
                                           FixedClockCase{75, 1, 2}, FixedClockCase{120, 1, 2},
                                           FixedClockCase{144, 2, 3}),
                         [](const auto& info) { return "Hz" + std::to_string(int(info.param.hz * 100)); });

TEST(FixedDisplay, SixtyHertzSkipsOneInSevenEvenly) {
  const int64_t period = kSecond / 60;
  const Simulated run = Simulate([&](int j) { return 1'000 + int64_t(j) * period; }, 600);
  std::vector<uint64_t> skipped;
  for (size_t j = 1; j < run.picks.size(); ++j) {
    ASSERT_LE(run.picks[j] - run.picks[j - 1], 2u);
    if (run.picks[j] - run.picks[j - 1] == 2) skipped.push_back(run.picks[j] - 1);
  }
  ASSERT_GT(skipped.size(), 80u);
  // 70.086 / 10.086 = 6.95: the refreshes skipped are 6 or 7 apart, never
  // bunched.
  for (size_t i = 1; i < skipped.size(); ++i) {
    EXPECT_TRUE(skipped[i] - skipped[i - 1] == 6 || skipped[i] - skipped[i - 1] == 7)
        << skipped[i - 1] << " then " << skipped[i];
  }
}

TEST(VariableRateDisplay, ShowsEveryRefreshOnceWhenPresentedAsDue) {
  // dos-rate on VRR: the host presents as each refresh falls due, woken up
  // to 1.5 ms late.
  const Simulated run = Simulate([](int j) { return IntroStart(uint64_t(j) + 1) + (j * 7919) % 1'500'000; }, 700);
  ExpectSound(run, kIntroPeriod);
  EXPECT_EQ(run.tally.Skipped(), 0u);
  EXPECT_EQ(run.tally.Repeated(), 0u);
  EXPECT_EQ(run.tally.Presented(), 700u);
}

TEST(LateVsyncs, StayInOrderAndCatchUp) {
  const int64_t period = kSecond / 60;
  // Every 9th vsync comes 0.8 periods late and every 25th is missed and
  // comes a whole period late; the display's clock then runs on.
  const auto lateness = [&](int j) -> int64_t {
    if (j % 25 == 0) return period;
    if (j % 9 == 0) return period * 4 / 5;
    return 0;
  };
  const Simulated run = Simulate([&](int j) { return int64_t(j) * period + lateness(j); }, 600);
  ExpectSound(run, 2 * period);
  // After a late vsync the next one shows the refresh then on screen again,
  // not one held back.
  for (size_t j = 1; j < run.picks.size(); ++j) {
    const int64_t t = run.instants[j];
    uint64_t newest = 0;
    while (IntroStart(newest + 1) <= t) ++newest;
    EXPECT_EQ(run.picks[j], std::max(newest, run.picks[j - 1])) << "display instant " << j;
  }
}

TEST(RefreshOnScreen, NeverStepsBackOrInventsAPicture) {
  const std::vector<int64_t> starts = {100, 200, 300};
  const RecentRefreshes recent{starts, 40};
  struct Case {
    int64_t instant;
    std::optional<uint64_t> last_shown, expected;
  };
  const Case cases[] = {
      {99, std::nullopt, std::nullopt},  // nothing begun yet
      {99, 17, 17},                      // an older one stays
      {100, std::nullopt, 40},           // its retrace starts at the instant
      {299, std::nullopt, 41},
      {1000, std::nullopt, 42},  // the newest held
      {150, 42, 42},             // a clock read early does not step back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefreshOnScreen(recent, c.instant, c.last_shown), c.expected) << "at " << c.instant;
  }
}

TEST(PresentMode, AutoIsDosRateOnlyWhereEveryRefreshCanBeShown) {
  struct Case {
    double hz;
    bool variable;
    PresentMode expected;
  };
  const Case cases[] = {{60, false, PresentMode::kHostRate}, {69.9, false, PresentMode::kHostRate},
                        {70, false, PresentMode::kDosRate},  {144, false, PresentMode::kDosRate},
                        {60, true, PresentMode::kDosRate},   {0, false, PresentMode::kHostRate}};
  for (const Case& c : cases) {
    EXPECT_EQ(ResolvePresentMode(PresentMode::kAuto, c.hz, c.variable), c.expected) << c.hz << " " << c.variable;
  }
  EXPECT_EQ(ResolvePresentMode(PresentMode::kHostRate, 144, true), PresentMode::kHostRate);
  EXPECT_EQ(ResolvePresentMode(PresentMode::kDosRate, 60, false), PresentMode::kDosRate);
  for (PresentMode mode : {PresentMode::kAuto, PresentMode::kHostRate, PresentMode::kDosRate}) {
    EXPECT_EQ(PresentModeNamed(PresentModeName(mode)), mode);
  }
  EXPECT_EQ(PresentModeNamed("vsync"), std::nullopt);
}

TEST(CadenceTally, CountsHoldsSkipsAndRepeats) {
  CadenceTally tally;
  for (uint64_t n : {5, 5, 5, 6, 8, 8, 12, 13}) tally.Shown(n);
  EXPECT_EQ(tally.Presented(), 5u);
  EXPECT_EQ(tally.Repeated(), 3u);
  EXPECT_EQ(tally.Skipped(), 4u);  // 7, 9, 10, 11
  // 5 stayed 3, 6 stayed 1, 8 stayed 2, 12 stayed 1; 13 is still on screen.
  const std::array<uint64_t, 5> expected = {4, 2, 1, 1, 0};
  EXPECT_EQ(tally.Histogram(), expected);
  EXPECT_EQ(tally.Summary(), "presented 5, repeated 3, skipped 4; cadence 0:4 1:2 2:1 3:1 4+:0");
}

}  // namespace
}  // namespace hosts
