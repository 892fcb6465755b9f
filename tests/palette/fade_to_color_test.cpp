/*
 * Runs palette::FadeToColorStep on a simulated machine and compares the DAC with a result worked
 * out here. A start palette goes straight into the DAC, the step runs as a program, and the
 * colours are read back. One step is checked for values and port traffic, 64 steps for arrival at
 * the goal, and a fade to black after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "palette/fades.h"
#include "palette/palette_fixtures.h"
#include "support/dac_port_groups.h"
#include "support/program_on_machine.h"

namespace {

using namespace testing_support;

using Goal = pc::Rgb6;

// GoogleTest accepts only letters, digits and underscores in a case name, so a letter parts the
// numbers: Goal{20, 30, 40} gives R20G30B40.
std::string GoalName(const ::testing::TestParamInfo<Goal>& info) {
  return "R" + std::to_string(info.param[0]) + "G" + std::to_string(info.param[1]) + "B" +
         std::to_string(info.param[2]);
}

class FadeToColorStepTest : public ::testing::TestWithParam<Goal> {};

// Entry 1 sits five above the goal, entry 2 five below, entry 3 on it, where
// the 6-bit range allows; the rest of the DAC is random.
TEST_P(FadeToColorStepTest, MovesEveryChannelOneUnitTowardItsGoal) {
  const Goal g = GetParam();
  palette::Palette start = RandomPalette(30);
  for (int c = 0; c < 3; ++c) {
    // Offsets 3, 6 and 9 are the first bytes of entries 1, 2 and 3. A goal of 63 would need 68
    // above it, so entry 1 keeps its random value there; 58 still fits, giving 63.
    if (g[c] + 5 <= 63) start.bytes[3 + c] = uint8_t(g[c] + 5);
    if (g[c] >= 5) start.bytes[6 + c] = uint8_t(g[c] - 5);
    start.bytes[9 + c] = g[c];
  }
  pc::Machine machine{LoggingConfig()};
  machine.TheDac().Load(AsColours(start));
  RunAsProgram(machine, [&] {
    machine.ClearDacPortLog();
    palette::FadeToColorStep(g[0], g[1], g[2]);
  });

  palette::Palette expected = start;
  for (int k = 0; k < 768; ++k) {
    const uint8_t goal = g[k % 3];
    uint8_t& v = expected.bytes[k];
    // A value already on its goal stays put, so nothing overshoots or swings about it.
    v = v < goal ? v + 1 : v > goal ? v - 1 : v;
  }
  for (int c = 0; c < 3; ++c) {
    if (g[c] + 5 <= 63) {
      // These literal distances, five shrunk to four, check the direction without relying on the
      // loop that built the expected palette.
      EXPECT_EQ(machine.TheDac().Colours()[1][c], g[c] + 4) << "channel " << c;
    }
    if (g[c] >= 5) {
      EXPECT_EQ(machine.TheDac().Colours()[2][c], g[c] - 4) << "channel " << c;
    }
    EXPECT_EQ(machine.TheDac().Colours()[3][c], g[c]) << "channel " << c;
  }
  EXPECT_TRUE(DacHolds(machine.TheDac().Colours(), expected));

  // The live DAC read once, then the whole result written.
  std::vector<pc::PortAccess> log;
  AppendReadGroups(log, AsColours(start));
  AppendWriteGroups(log, AsColours(expected));
  EXPECT_TRUE(SamePortAccesses(machine.DacPortLog(), log));
}

class FadeToColorSixtyFourStepsTest : public ::testing::TestWithParam<Goal> {};

TEST_P(FadeToColorSixtyFourStepsTest, ReachTheGoalFromAnyPalette) {
  const Goal g = GetParam();
  for (uint32_t seed : {31u, 32u, 33u}) {
    for (const palette::Palette& start : {RandomPalette(seed), UniformPalette(0), UniformPalette(63)}) {
      pc::Machine machine;
      machine.TheDac().Load(AsColours(start));
      RunAsProgram(machine, [&] {
        // The farthest a six-bit value can be from its goal is 63 units, so the 64th step must
        // also leave a reached goal alone.
        for (int n = 0; n < 64; ++n) palette::FadeToColorStep(g[0], g[1], g[2]);
      });
      for (int i = 0; i < 256; ++i) ASSERT_EQ(machine.TheDac().Colours()[i], g) << "entry " << i << ", seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Goals, FadeToColorStepTest,
                         ::testing::Values(Goal{0, 0, 0}, Goal{20, 30, 40}, Goal{63, 63, 63}, Goal{5, 58, 33}),
                         GoalName);
INSTANTIATE_TEST_SUITE_P(Goals, FadeToColorSixtyFourStepsTest,
                         ::testing::Values(Goal{0, 0, 0}, Goal{63, 63, 63}, Goal{17, 40, 2}), GoalName);

// The intro's fade to black: after n steps each value has come down n units.
TEST(FadeToBlackTest, EachStepLowersEveryValueAboveZeroByOne) {
  const palette::Palette start = RandomPalette(34);
  pc::Machine machine;
  machine.TheDac().Load(AsColours(start));
  for (int n = 1; n <= 64; ++n) {
    // The machine outlives the loop, so each pass adds one step to the DAC the last one left. The
    // expectation is counted from the start palette instead: a 5 must read 2 after three steps and
    // 0 from the fifth on.
    RunAsProgram(machine, [] { palette::FadeToColorStep(0, 0, 0); });
    palette::Palette expected;
    for (int k = 0; k < 768; ++k) expected.bytes[k] = uint8_t(std::max(start.bytes[k] - n, 0));
    ASSERT_TRUE(DacHolds(machine.TheDac().Colours(), expected)) << "after " << n << " steps";
  }
}

}  // namespace
