/*
 * Checks the built-in picture and how it decodes. The header and the end of the stream are tested
 * on the stored bytes, the image itself on video memory after picture::DecodePicture has run in
 * mode 0x13. The last test swaps in a small crafted picture through the assets globals and puts
 * the built-in one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assets/content.h"
#include "assets/picture_data.h"
#include "picture/guarded_frame.h"
#include "picture/picture.h"
#include "support/program_on_machine.h"

namespace {

using namespace testing_support;

constexpr uint32_t kMarkerOffset = assets::kPictureLength - 769;

// Words are stored low byte first: 0x3F, 0x01 reads as 63 + 256 = 319.
uint16_t Word(uint32_t offset) { return uint16_t(assets::PictureData[offset] | assets::PictureData[offset + 1] << 8); }

TEST(StoredPictureTest, HeaderIsTheFormatTheDecoderAssumes) {
  struct Field {
    const char* name;
    uint16_t value, expected;
  };
  // Window edges are inclusive, so 0 to 319 by 0 to 199 is 320 x 200 = 64000 pixels, one full
  // frame.
  const Field fields[] = {{"manufacturer", assets::PictureData[0], 10},
                          {"version", assets::PictureData[1], 5},
                          {"encoding", assets::PictureData[2], 1},
                          {"bits per pixel", assets::PictureData[3], 8},
                          {"window left", Word(4), 0},
                          {"window top", Word(6), 0},
                          {"window right", Word(8), 319},
                          {"window bottom", Word(10), 199},
                          {"planes", assets::PictureData[65], 1},
                          {"bytes per line", Word(66), 320},
                          {"palette marker", assets::PictureData[kMarkerOffset], 12}};
  for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.name;
}

// Both ends must coincide: a stream too short would stop on the marker with fewer pixels, one too
// long would fill the frame before reaching it.
TEST(StoredPictureTest, DecodesToExactly64000PixelsEndingOnTheMarker) {
  GuardedFrame out;
  const picture::DecodeResult result = picture::DecodeRunLength(assets::PictureData, kMarkerOffset, out.frame());
  EXPECT_EQ(result.pixels, picture::kFramePixels);
  EXPECT_EQ(result.read_position, kMarkerOffset);
  EXPECT_TRUE(out.GuardsIntact());
}

class DecodedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode set comes first because it clears video memory; after the decode it would wipe the
    // picture.
    machine_.SetVideoMode(0x13);
    RunAsProgram(machine_, [] { picture::DecodePicture(); });
  }
  uint8_t Pixel(int x, int y) const { return machine_.VideoMemory()[y * 320 + x]; }

  pc::Machine machine_;
};

TEST_F(DecodedPictureTest, DecodePictureFillsVideoMemoryWithTheDecodedFrame) {
  // The reference is decoded straight into a plain buffer, so a difference points at the way
  // DecodePicture picks its input or its destination.
  GuardedFrame reference;
  picture::DecodeRunLength(assets::PictureData, kMarkerOffset, reference.frame());
  EXPECT_TRUE(std::equal(machine_.VideoMemory().begin(), machine_.VideoMemory().end(), reference.frame()));
}

// Logo, the two rules and the banner; everything else, the animation band's
// surroundings included, is entry 0.
TEST_F(DecodedPictureTest, ColouredPixelsOnlyInTheLogoRulesAndBannerRows) {
  // Row ranges include both ends: logo, upper rule, lower rule, banner.
  auto allowed = [](int y) {
    return (y >= 5 && y <= 55) || (y >= 59 && y <= 61) || (y >= 182 && y <= 184) || (y >= 187 && y <= 198);
  };
  for (int y = 0; y < 200; ++y) {
    if (allowed(y)) continue;
    for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, y), 0) << "pixel " << x << ", " << y;
  }
}

TEST_F(DecodedPictureTest, BallSpriteOnlyEntriesAreUsedByNoPixel) {
  const std::set<uint8_t> used(machine_.VideoMemory().begin(), machine_.VideoMemory().end());
  for (int entry : {32, 40, 41, 50, 51, 56, 57, 61, 67, 70, 74, 92, 112, 125, 252})
    EXPECT_EQ(used.count(uint8_t(entry)), 0u) << "entry " << entry;
}

// A content picture whose data end early: the marker sits where the file's
// length puts it, so decoding stops there and the marker byte, read as a
// packet, would be one more pixel of value 12.
TEST(ShownPictureTest, DecodePictureStopsOnTheMarkerOfTheShownContentsPicture) {
  // Five stream bytes after a 128-byte header put the marker at offset 133. With the 768 palette
  // bytes the file is 902 long, and 902 - 769 gives 133 again.
  const std::vector<uint8_t> pixels = {1, 2, 3, 0xC3, 4};  // a run of 3 of value 4 last
  std::vector<uint8_t> file(128, 0);
  file.insert(file.end(), pixels.begin(), pixels.end());
  file.push_back(12);
  file.resize(file.size() + 768, 0);
  assets::Content record = assets::BuiltInContent();
  record.picture_length = uint32_t(file.size());
  // Both globals point into locals of this test, so they must be set back before it returns, or
  // later tests would follow dangling pointers. The record's length and the file have to be
  // swapped together, since the length locates the marker.
  assets::ShownContent = &record;
  assets::ShownPicture = file.data();
  pc::Machine machine;
  machine.SetVideoMode(0x13);
  RunAsProgram(machine, [] { picture::DecodePicture(); });
  assets::ShownContent = &assets::BuiltInContent();
  assets::ShownPicture = assets::BuiltInPicture();

  // Three single pixels and a run of three make six; the seventh byte staying 0 shows the marker's
  // 12 was not drawn.
  const std::vector<uint8_t> expected = {1, 2, 3, 4, 4, 4, 0};
  EXPECT_EQ(std::vector<uint8_t>(machine.VideoMemory().begin(), machine.VideoMemory().begin() + 7), expected);
  // No decoded pixel is 0, so the zeros are exactly the part of the cleared frame left untouched.
  EXPECT_EQ(std::count(machine.VideoMemory().begin(), machine.VideoMemory().end(), 0), 64000 - 6);
}

}  // namespace
