/*
 * Checks a single step of the palette fade-in: a WorkPalette channel below its target rises by one
 * if its flag is 1, and then the whole palette is written to the DAC. WorkPalette is a global that
 * a step starts from and that outlives a test, so the tests set it first, directly or through
 * InitPalette. Step clears the port log before its call, so ExpectWorkPaletteWritten sees the last
 * step alone.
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

class FadeInTest : public ::testing::Test {
 protected:
  void Step(const palette::Palette& target, uint8_t red_on, uint8_t green_on, uint8_t blue_on) {
    RunAsProgram(machine_, [&] {
      machine_.ClearDacPortLog();
      palette::FadeInStep(target, red_on, green_on, blue_on);
    });
  }

  // The step wrote WorkPalette, and only wrote: the fade-in never reads the DAC.
  void ExpectWorkPaletteWritten() {
    std::vector<pc::PortAccess> expected;
    AppendWriteGroups(expected, AsColours(palette::WorkPalette));
    EXPECT_TRUE(SamePortAccesses(machine_.DacPortLog(), expected));
    EXPECT_TRUE(DacHolds(machine_.TheDac().Colours(), palette::WorkPalette));
  }

  pc::Machine machine_{LoggingConfig()};
};

// Whole bytes and not bools, because values such as 2 and 255 have to be told apart from 1.
struct Flags {
  uint8_t red, green, blue;
};

void PrintTo(const Flags& f, std::ostream* os) {
  *os << "flags " << int(f.red) << ", " << int(f.green) << ", " << int(f.blue);
}

class FadeInFlagTest : public FadeInTest, public ::testing::WithParamInterface<Flags> {};

TEST_P(FadeInFlagTest, OnlyAFlagOfExactlyOneMovesItsChannel) {
  const Flags f = GetParam();
  palette::Palette start = RandomPalette(20);
  for (uint8_t& v : start.bytes) v = std::min<uint8_t>(v, 62);  // every channel can rise
  palette::WorkPalette = start;
  // Every start value is at most 62 and the target is 63, so a channel that stays where it was can
  // only have been held by its flag.
  Step(UniformPalette(63), f.red, f.green, f.blue);

  const uint8_t flag[3] = {f.red, f.green, f.blue};
  palette::Palette expected = start;
  // Bytes run red, green, blue, so k % 3 picks the flag: byte 4 is the green of entry 1.
  for (int k = 0; k < 768; ++k)
    if (flag[k % 3] == 1) ++expected.bytes[k];
  EXPECT_TRUE(SamePalette(palette::WorkPalette, expected));
  ExpectWorkPaletteWritten();
}

INSTANTIATE_TEST_SUITE_P(Flags, FadeInFlagTest,
                         ::testing::Values(Flags{1, 1, 1}, Flags{0, 1, 1}, Flags{1, 0, 1}, Flags{1, 1, 0},
                                           Flags{2, 1, 1}, Flags{1, 2, 1}, Flags{1, 1, 2}, Flags{0, 2, 255},
                                           Flags{3, 1, 0}),
                         [](const auto& info) {
                           const Flags f = info.param;
                           return "R" + std::to_string(f.red) + "G" + std::to_string(f.green) + "B" +
                                  std::to_string(f.blue);
                         });

TEST_F(FadeInTest, RaisesValuesBelowTheTargetAndNeverLowersOne) {
  palette::Palette start = RandomPalette(21);
  palette::Palette target = RandomPalette(22);
  // Entry 0: above, equal to and below its target.
  start.bytes[0] = 40, target.bytes[0] = 30;
  start.bytes[1] = 20, target.bytes[1] = 20;
  start.bytes[2] = 20, target.bytes[2] = 21;
  palette::WorkPalette = start;
  Step(target, 1, 1, 1);

  palette::Palette expected = start;
  for (int k = 0; k < 768; ++k)
    if (start.bytes[k] < target.bytes[k]) ++expected.bytes[k];
  EXPECT_EQ(palette::WorkPalette.bytes[0], 40);
  EXPECT_EQ(palette::WorkPalette.bytes[1], 20);
  EXPECT_EQ(palette::WorkPalette.bytes[2], 21);
  EXPECT_TRUE(SamePalette(palette::WorkPalette, expected));
  ExpectWorkPaletteWritten();
}

TEST_F(FadeInTest, WorkPaletteAsItsOwnTargetChangesNothingButIsWritten) {
  palette::WorkPalette = RandomPalette(23);
  // The step reads its target from the palette it is changing. No value is below itself, so
  // nothing may move.
  Step(palette::WorkPalette, 1, 1, 1);
  // The same seed gives the same palette again, so this second call stands for the starting
  // values.
  EXPECT_TRUE(SamePalette(palette::WorkPalette, RandomPalette(23)));
  ExpectWorkPaletteWritten();
}

TEST_F(FadeInTest, AfterNCallsFromBlackEveryChannelIsTheSmallerOfNAndItsTarget) {
  palette::Palette target = RandomPalette(24);
  // The two extremes: 63 needs 63 calls, and 0 must never leave black. The loop's 64th call shows
  // that a channel stops at its target. A target of 20 is 5 after 5 calls and still 20 after 30.
  target.bytes[0] = 63;
  target.bytes[1] = 0;
  RunAsProgram(machine_, [] { palette::InitPalette(); });
  for (int n = 1; n <= 64; ++n) {
    Step(target, 1, 1, 1);
    palette::Palette expected;
    for (int k = 0; k < 768; ++k) expected.bytes[k] = uint8_t(std::min<int>(n, target.bytes[k]));
    ASSERT_TRUE(SamePalette(palette::WorkPalette, expected)) << "after " << n << " calls";
    ASSERT_NO_FATAL_FAILURE(ExpectWorkPaletteWritten());
  }
}

TEST_F(FadeInTest, SixtyThreeCallsReachTheTarget) {
  const palette::Palette target = UniformPalette(63);
  RunAsProgram(machine_, [] { palette::InitPalette(); });
  // One call short of the target, the value must be exactly 62, so a step of more than one would
  // fail here.
  for (int n = 1; n <= 62; ++n) Step(target, 1, 1, 1);
  EXPECT_EQ(palette::WorkPalette.bytes[0], 62);
  Step(target, 1, 1, 1);
  EXPECT_TRUE(SamePalette(palette::WorkPalette, target));
  EXPECT_TRUE(DacHolds(machine_.TheDac().Colours(), target));
}

}  // namespace
