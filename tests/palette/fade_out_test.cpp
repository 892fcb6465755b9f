#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "palette/fades.h"
#include "palette/palette_fixtures.h"
#include "platform/pc/default_palettes.h"
#include "support/dac_port_groups.h"
#include "support/program_on_machine.h"

namespace {

using namespace testing_support;

struct FadeOutCase {
  std::string name;
  uint8_t mode;
  std::optional<palette::Palette> dac;  // the mode's default colours when empty
  uint16_t delay_ms;
};

void PrintTo(const FadeOutCase& c, std::ostream* os) { *os << c.name; }

class FadeOutTest : public ::testing::TestWithParam<FadeOutCase> {};

// One read of the live DAC, then 64 whole-palette writes, write k carrying k
// decrements, and exactly 64 waits of the delay.
TEST_P(FadeOutTest, ReadsOnceThenWaitsAndWritesSixtyFourTimes) {
  const FadeOutCase& c = GetParam();
  pc::Machine machine{LoggingConfig(c.mode)};
  if (c.dac) machine.TheDac().Load(AsColours(*c.dac));
  const pc::DacColours start = machine.TheDac().Colours();

  pc::Picoseconds elapsed = -1;
  RunAsProgram(machine, [&] {
    machine.ClearDacPortLog();
    const pc::Picoseconds before = machine.TheClock().Now();
    palette::FadeOut(c.delay_ms);
    elapsed = machine.TheClock().Now() - before;
  });

  EXPECT_EQ(elapsed, 64 * pc::Picoseconds(c.delay_ms) * pc::kPicosecondsPerMillisecond);
  std::vector<pc::PortAccess> expected;
  AppendReadGroups(expected, start);
  for (int k = 1; k <= 64; ++k) {
    pc::DacColours step = start;
    for (pc::Rgb6& entry : step)
      for (uint8_t& v : entry) v = uint8_t(std::max(v - k, 0));
    AppendWriteGroups(expected, step);
  }
  EXPECT_TRUE(SamePortAccesses(machine.DacPortLog(), expected));
  EXPECT_TRUE(DacHolds(machine.TheDac().Colours(), UniformPalette(0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeOutTest,
                         ::testing::Values(FadeOutCase{"TextScreenWithTheIntrosDelay", 0x03, std::nullopt, 10},
                                           FadeOutCase{"FullRangeWithoutDelay", 0x03, UniformPalette(63), 0},
                                           FadeOutCase{"RandomWithoutDelay", 0x03, RandomPalette(40), 0},
                                           FadeOutCase{"AllBlackStillWaitsAndWrites", 0x03, UniformPalette(0), 10},
                                           FadeOutCase{"GraphicsModeColours", 0x13, std::nullopt, 3},
                                           FadeOutCase{"DelayBeyondEightBits", 0x03, RandomPalette(41), 300}),
                         [](const auto& info) { return info.param.name; });

// Retrace starts fall inside the waits and show how many writes came before:
// during wait k (from 10(k-1) to 10k ms) exactly k-1 palettes have been
// written, so each write follows its wait and none comes before the first.
class WriteCounter final : public pc::MachineObserver {
 public:
  void OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) override {
    samples.push_back({when, machine.DacPortLog().size()});
  }
  struct Sample {
    pc::Picoseconds when;
    size_t log_size;
  };
  std::vector<Sample> samples;
};

TEST(FadeOutOrderTest, EachWaitComesBeforeItsWrite) {
  constexpr pc::Picoseconds kDelay = 10 * pc::kPicosecondsPerMillisecond;
  pc::Machine machine{LoggingConfig()};
  WriteCounter counter;
  pc::Picoseconds start = 0;
  RunAsProgram(machine, [&] {
    machine.ClearDacPortLog();
    start = machine.TheClock().Now();
    machine.SetObserver(&counter);
    palette::FadeOut(10);
    machine.SetObserver(nullptr);
  });

  ASSERT_GE(counter.samples.size(), 40u);  // about 70 retraces a second over 640 ms
  for (const WriteCounter::Sample& s : counter.samples) {
    const pc::Picoseconds t = s.when - start;
    ASSERT_GT(t, 0);
    const size_t wait = size_t((t + kDelay - 1) / kDelay);  // 1-based
    ASSERT_LE(wait, 64u);
    EXPECT_EQ(s.log_size, 1024u * wait) << "retrace at " << t << " ps";  // the read, then wait-1 writes
  }
}

}  // namespace
