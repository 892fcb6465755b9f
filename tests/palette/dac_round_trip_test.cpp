/*
 * Checks the palette routines by their results: what is written to the DAC reads back the same,
 * and each clearing routine changes just its own target. WorkPalette and TargetPalette are globals
 * that outlive a test, so the tests fill them first instead of relying on their contents.
 */
#include <gtest/gtest.h>

#include "intro/intro_sequence.h"
#include "palette/dac.h"
#include "palette/palette_fixtures.h"
#include "support/program_on_machine.h"

namespace {

using namespace testing_support;

class LastEntryRoundTripTest : public ::testing::TestWithParam<pc::Rgb6> {};

// Entry 255 is the last one: the 8-bit index must not wrap or stop short.
TEST_P(LastEntryRoundTripTest, SetColorThenGetColorGivesTheValuesBack) {
  const pc::Rgb6 colour = GetParam();
  pc::Machine machine{LoggingConfig()};
  // Entry 0 is where an index that wraps after 255 would end up, so it must stay as it was.
  const pc::Rgb6 entry_0_before = machine.TheDac().Colours()[0];
  // 99 lies outside the DAC's range of 0 to 63, so a component that GetColor did not set is
  // noticed.
  pc::Rgb6 got{99, 99, 99};
  RunAsProgram(machine, [&] {
    palette::SetColor(255, colour[0], colour[1], colour[2]);
    palette::GetColor(255, got[0], got[1], got[2]);
  });
  EXPECT_EQ(got, colour);
  EXPECT_EQ(machine.TheDac().Colours()[255], colour);
  EXPECT_EQ(machine.TheDac().Colours()[0], entry_0_before);
}

// Colours with three different components, such as 1, 2, 3, reveal swapped channels.
INSTANTIATE_TEST_SUITE_P(Colours, LastEntryRoundTripTest,
                         ::testing::Values(pc::Rgb6{0, 0, 0}, pc::Rgb6{63, 63, 63}, pc::Rgb6{1, 2, 3},
                                           pc::Rgb6{63, 0, 31}, pc::Rgb6{0, 62, 1}));

TEST(PaletteRoundTripTest, WritePaletteThenReadPaletteGivesAnEqualPalette) {
  for (uint32_t seed : {10u, 11u, 12u}) {
    const palette::Palette written = RandomPalette(seed);
    palette::Palette read = UniformPalette(0xEE);
    pc::Machine machine;
    RunAsProgram(machine, [&] {
      testing_support::WritePalette(written);
      palette::ReadPalette(read);
    });
    EXPECT_TRUE(SamePalette(read, written)) << "seed " << seed;
  }
}

TEST(InitPaletteTest, ZeroesAllOfWorkPalette) {
  palette::WorkPalette = UniformPalette(0x3F);
  // Byte 767 is the last of 256 * 3; its own value shows that clearing reaches the end.
  palette::WorkPalette.bytes[767] = 0xFF;
  pc::Machine machine;
  RunAsProgram(machine, [] { palette::InitPalette(); });
  EXPECT_TRUE(SamePalette(palette::WorkPalette, UniformPalette(0)));
}

TEST(ClearPaletteTest, ZeroesOnlyTheGivenPalette) {
  palette::Palette cleared = RandomPalette(13);
  palette::WorkPalette = RandomPalette(14);
  palette::ClearPalette(cleared);
  EXPECT_TRUE(SamePalette(cleared, UniformPalette(0)));
  // The same seed gives the same palette, so the expected contents are generated again instead of
  // being saved.
  EXPECT_TRUE(SamePalette(palette::WorkPalette, RandomPalette(14)));
}

TEST(BlackOutTest, ChangesOnlyTheDac) {
  palette::WorkPalette = RandomPalette(15);
  intro::TargetPalette = RandomPalette(16);
  pc::Machine machine;
  // Three different seeds, so a palette copied over another one would be noticed.
  machine.TheDac().Load(AsColours(RandomPalette(17)));
  RunAsProgram(machine, [] { palette::BlackOut(); });
  EXPECT_TRUE(DacHolds(machine.TheDac().Colours(), UniformPalette(0)));
  EXPECT_TRUE(SamePalette(palette::WorkPalette, RandomPalette(15)));
  EXPECT_TRUE(SamePalette(intro::TargetPalette, RandomPalette(16)));
}

}  // namespace
