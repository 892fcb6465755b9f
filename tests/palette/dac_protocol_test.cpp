/*
 * Checks the exact order of DAC port accesses the palette routines make, not just the colours they
 * leave. LogOf loads the starting colours, runs a body as a program on the machine and returns the
 * port log. The tests compare that with a log built by AppendWriteGroups or AppendReadGroups, or
 * expect it to be empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "palette/dac.h"
#include "palette/palette_fixtures.h"
#include "support/dac_port_groups.h"
#include "support/program_on_machine.h"

namespace {

using namespace testing_support;

class DacProtocolTest : public ::testing::Test {
 protected:
  // The log of `body` alone, run on a DAC that starts with `start`.
  std::vector<pc::PortAccess> LogOf(const palette::Palette& start, std::function<void()> body) {
    machine_.TheDac().Load(AsColours(start));
    RunAsProgram(machine_, [&] {
      // Cleared inside the program, right before the body, so that nothing logged earlier counts.
      machine_.ClearDacPortLog();
      body();
    });
    return machine_.DacPortLog();
  }

  pc::Machine machine_{LoggingConfig()};
};

TEST_F(DacProtocolTest, WritePaletteWritesIndexThenRedGreenBlueForEveryEntryFromZero) {
  const palette::Palette p = RandomPalette(1);
  const auto log = LogOf(UniformPalette(0), [&] { testing_support::WritePalette(p); });
  std::vector<pc::PortAccess> expected;
  AppendWriteGroups(expected, AsColours(p));
  EXPECT_TRUE(SamePortAccesses(log, expected));
  EXPECT_TRUE(DacHolds(machine_.TheDac().Colours(), p));
}

// Unchanged entries are written too.
TEST_F(DacProtocolTest, WritePaletteOfWhatTheDacHoldsStillMakesAllWrites) {
  const palette::Palette p = RandomPalette(2);
  const auto log = LogOf(p, [&] { testing_support::WritePalette(p); });
  std::vector<pc::PortAccess> expected;
  AppendWriteGroups(expected, AsColours(p));
  EXPECT_TRUE(SamePortAccesses(log, expected));
}

TEST_F(DacProtocolTest, BlackOutWritesZeroToEveryEntryFromZero) {
  // Starting from random colours shows that the black comes from the call.
  const auto log = LogOf(RandomPalette(3), [] { palette::BlackOut(); });
  std::vector<pc::PortAccess> expected;
  AppendWriteGroups(expected, AsColours(UniformPalette(0)));
  EXPECT_TRUE(SamePortAccesses(log, expected));
  EXPECT_TRUE(DacHolds(machine_.TheDac().Colours(), UniformPalette(0)));
}

TEST_F(DacProtocolTest, ReadPaletteWritesTheReadIndexThenReadsThreeValuesPerEntry) {
  const palette::Palette dac = RandomPalette(4);
  // 0xEE is above 63, the highest value a DAC channel can return, so an entry that ReadPalette
  // left out could not pass for one it had read.
  palette::Palette got = UniformPalette(0xEE);
  const auto log = LogOf(dac, [&] { palette::ReadPalette(got); });
  std::vector<pc::PortAccess> expected;
  AppendReadGroups(expected, AsColours(dac));
  EXPECT_TRUE(SamePortAccesses(log, expected));
  EXPECT_TRUE(SamePalette(got, dac));
}

TEST_F(DacProtocolTest, ClearAndInitTouchNoPort) {
  palette::Palette p = RandomPalette(5);
  // Both work in memory only; the DAC changes when a palette is written to it.
  const auto log = LogOf(RandomPalette(6), [&] {
    palette::ClearPalette(p);
    palette::InitPalette();
  });
  EXPECT_TRUE(log.empty());
}

}  // namespace
