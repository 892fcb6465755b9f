/*
 * Checks that picture::LoadPicturePalette carries the palette at the end of the picture file into
 * the DAC. The fixture runs the loader once per test in mode 0x13, and the tests then compare the
 * port log or the resulting colours with the stored bytes. A last test looks at the stored bytes
 * alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "assets/picture_data.h"
#include "picture/picture.h"
#include "support/dac_port_groups.h"
#include "support/program_on_machine.h"

namespace {

using namespace testing_support;

// The file ends with one marker byte and 256 entries of 3 bytes, 769 bytes in all.
constexpr uint32_t kMarkerOffset = assets::kPictureLength - 769;
constexpr uint32_t kPaletteOffset = assets::kPictureLength - 768;

class PicturePaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunAsProgram(machine_, [this] {
      // Emptying the log inside the program, just before the call, leaves only the loader's
      // accesses to compare.
      machine_.ClearDacPortLog();
      picture::LoadPicturePalette();
    });
  }
  const pc::Rgb6& Entry(int i) const { return machine_.TheDac().Colours()[i]; }

  pc::Machine machine_{LoggingConfig(0x13)};
};

// One SetColor per entry, entry 0 first, each stored byte divided by four.
TEST_F(PicturePaletteTest, WritesEveryStoredEntryOnTheSixBitScale) {
  // Shifting right by two takes a stored byte from 0-255 to 0-63, so 252 becomes 63.
  pc::DacColours expected;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) expected[i][c] = assets::PictureData[kPaletteOffset + 3 * i + c] >> 2;
  std::vector<pc::PortAccess> log;
  AppendWriteGroups(log, expected);
  EXPECT_TRUE(SamePortAccesses(machine_.DacPortLog(), log));
}

TEST_F(PicturePaletteTest, FirstEntryFollowsTheMarkerAndLastEndsTheFile) {
  // Counted from the marker and from the file's end rather than from kPaletteOffset, so both ends
  // of the block are pinned separately.
  const uint8_t* after_marker = assets::PictureData + kMarkerOffset + 1;
  const uint8_t* last = assets::PictureData + assets::kPictureLength - 3;
  EXPECT_EQ(Entry(0),
            (pc::Rgb6{uint8_t(after_marker[0] >> 2), uint8_t(after_marker[1] >> 2), uint8_t(after_marker[2] >> 2)}));
  EXPECT_EQ(Entry(255), (pc::Rgb6{uint8_t(last[0] >> 2), uint8_t(last[1] >> 2), uint8_t(last[2] >> 2)}));
}

// The colours the band, the scroller and the ball sprite rely on.
TEST_F(PicturePaletteTest, HoldsTheColoursTheEffectsRelyOn) {
  struct Listed {
    int entry;
    pc::Rgb6 colour;
  };
  // Colours are on the DAC's scale: entry 252, {54, 56, 63}, is stored as 216, 224, 252.
  const Listed listed[] = {{0, {0, 0, 0}},      {32, {3, 6, 24}},    {40, {3, 7, 27}},    {41, {3, 7, 28}},
                           {48, {4, 8, 32}},    {50, {4, 9, 34}},    {51, {4, 9, 36}},    {56, {4, 10, 38}},
                           {57, {5, 10, 40}},   {61, {5, 11, 42}},   {67, {5, 12, 44}},   {70, {6, 12, 46}},
                           {74, {6, 13, 48}},   {77, {6, 13, 51}},   {81, {6, 14, 52}},   {92, {9, 16, 55}},
                           {112, {13, 21, 59}}, {125, {16, 23, 57}}, {239, {43, 44, 23}}, {241, {46, 44, 24}},
                           {243, {44, 46, 25}}, {245, {45, 45, 45}}, {247, {49, 49, 49}}, {249, {52, 52, 52}},
                           {251, {56, 56, 56}}, {252, {54, 56, 63}}, {253, {58, 58, 58}}};
  for (const Listed& l : listed) EXPECT_EQ(Entry(l.entry), l.colour) << "entry " << l.entry;
}

// With the two low bits clear in each stored byte, the division by four loses nothing.
TEST(StoredPaletteTest, EveryByteIsFourTimesASixBitValue) {
  for (uint32_t k = kPaletteOffset; k < assets::kPictureLength; ++k)
    ASSERT_EQ(assets::PictureData[k] % 4, 0) << "palette byte " << k - kPaletteOffset;
}

}  // namespace
