/*
 * Pins down the simulated hardware the other tests lean on. The first tests drive pc::Dac
 * directly: an index write selects an entry, then data accesses step through its channels and on
 * to the next entry. The rest check the default colour tables, what a mode set resets, and which
 * port accesses the machine logs.
 */
#include <gtest/gtest.h>

#include "platform/pc/dac.h"
#include "platform/pc/default_palettes.h"
#include "platform/pc/machine.h"

namespace {

TEST(DacModelTest, DataWritesFillRedGreenBlueThenStepToTheNextEntry) {
  pc::Dac dac;
  dac.WriteIndexForWrite(254);
  for (uint8_t v : {1, 2, 3, 4, 5, 6}) dac.WriteData(v);
  EXPECT_EQ(dac.Colours()[254], (pc::Rgb6{1, 2, 3}));
  EXPECT_EQ(dac.Colours()[255], (pc::Rgb6{4, 5, 6}));
}

// The six writes have moved on past entry 11, so the reads give these values only if the read
// index write takes them back to entry 10.
TEST(DacModelTest, ReadsFollowTheirOwnIndexAndStepOn) {
  pc::Dac dac;
  dac.WriteIndexForWrite(10);
  for (uint8_t v : {7, 8, 9, 10, 11, 12}) dac.WriteData(v);
  dac.WriteIndexForRead(10);
  uint8_t got[6];
  for (uint8_t& g : got) g = dac.ReadData();
  EXPECT_EQ(std::vector<uint8_t>(got, got + 6), (std::vector<uint8_t>{7, 8, 9, 10, 11, 12}));
}

TEST(DacModelTest, AnIndexWriteRestartsAtRed) {
  pc::Dac dac;
  dac.WriteIndexForWrite(3);
  dac.WriteData(50);  // abandoned after red
  dac.WriteIndexForWrite(3);
  for (uint8_t v : {1, 2, 3}) dac.WriteData(v);
  EXPECT_EQ(dac.Colours()[3], (pc::Rgb6{1, 2, 3}));
  // If the index write kept the old channel position, 1 and 2 would land in green and blue and 3
  // would spill into entry 4.
  EXPECT_EQ(dac.Colours()[4], (pc::Rgb6{0, 0, 0}));
}

TEST(DacModelTest, KeepsSixBitsPerChannel) {
  pc::Dac dac;
  dac.WriteIndexForWrite(0);
  // High bits are dropped, not clamped: 0x40 becomes 0, where clamping would give 0x3F.
  for (uint8_t v : {0xFF, 0x40, 0x3F}) dac.WriteData(v);
  EXPECT_EQ(dac.Colours()[0], (pc::Rgb6{0x3F, 0x00, 0x3F}));
}

TEST(DefaultPalettesTest, TextColoursFadeWithTheirDacEntries) {
  const pc::DacColours& text = pc::TextModeDefaultColours();
  // The 16 text colours as the attribute controller routes them.
  const pc::Rgb6 expected[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                                 {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                 {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  // Text colours reach the DAC through a routing table, so colour c must be looked up there and
  // not taken as entry c.
  for (int c = 0; c < 16; ++c) EXPECT_EQ(text[pc::kTextColourToDac[c]], expected[c]) << "colour " << c;
  EXPECT_EQ(text[64], (pc::Rgb6{0, 0, 0}));
}

TEST(DefaultPalettesTest, GraphicsModeHasCgaColoursGreysAndHueRings) {
  const pc::DacColours& g = pc::GraphicsModeDefaultColours();
  EXPECT_EQ(g[6], (pc::Rgb6{42, 21, 0}));
  EXPECT_EQ(g[16], (pc::Rgb6{0, 0, 0}));
  EXPECT_EQ(g[31], (pc::Rgb6{63, 63, 63}));
  // A ring has 24 entries with four steps from one pure hue to the next, so entry 55 is the last
  // before blue would come round again.
  EXPECT_EQ(g[32], (pc::Rgb6{0, 0, 63}));   // first ring starts at blue
  EXPECT_EQ(g[36], (pc::Rgb6{63, 0, 63}));  // magenta
  EXPECT_EQ(g[40], (pc::Rgb6{63, 0, 0}));   // red
  EXPECT_EQ(g[44], (pc::Rgb6{63, 63, 0}));  // yellow
  EXPECT_EQ(g[48], (pc::Rgb6{0, 63, 0}));   // green
  EXPECT_EQ(g[52], (pc::Rgb6{0, 63, 63}));  // cyan
  EXPECT_EQ(g[55], (pc::Rgb6{0, 16, 63}));
  // Nine rings of 24 starting at 32 end on entry 247; the entries from 248 are outside them.
  EXPECT_EQ(g[247], (pc::Rgb6{11, 12, 16}));
  EXPECT_EQ(g[248], (pc::Rgb6{0, 0, 0}));
}

TEST(MachineModeSetTest, ModeSetsClearMemoryAndLoadTheirColours) {
  pc::Machine machine;
  machine.SetVideoMode(0x13);
  machine.VideoMemory()[1234] = 9;
  // Setting the mode already in force must clear memory as well, hence the same mode twice around
  // the marked pixel.
  machine.SetVideoMode(0x13);
  EXPECT_EQ(machine.VideoMemory()[1234], 0);
  EXPECT_EQ(machine.TheDac().Colours(), pc::GraphicsModeDefaultColours());
  machine.Text().At(3, 3).character = 'x';
  machine.SetVideoMode(0x03);
  EXPECT_EQ(machine.Text().At(3, 3), (pc::TextCell{' ', 0x07}));
  EXPECT_EQ(machine.TheDac().Colours(), pc::TextModeDefaultColours());
}

TEST(MachinePortLogTest, RecordsDacAccessesOnlyWhenAskedTo) {
  pc::Machine machine;
  // Logging is off by default, so this write must leave no trace.
  machine.OutPort(0x3C8, 5);
  EXPECT_TRUE(machine.DacPortLog().empty());
  machine.SetDacPortLogging(true);
  machine.OutPort(0x3C8, 5);
  machine.OutPort(0x3C9, 1);
  machine.OutPort(0x3C7, 5);
  (void)machine.InPort(0x3C9);
  (void)machine.InPort(0x3DA);  // not a DAC port
  // The flag is true for a write and false for a read. The last value is 1 because the read index
  // selects entry 5, whose red was just written.
  const std::vector<pc::PortAccess> want = {{0x3C8, 5, true}, {0x3C9, 1, true}, {0x3C7, 5, true}, {0x3C9, 1, false}};
  EXPECT_EQ(machine.DacPortLog(), want);
}

}  // namespace
