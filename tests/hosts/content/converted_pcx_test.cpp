// A PCX the intro cannot embed as it is: its palette taken to the DAC's
// levels as a PNG's colours are, and a line saying why it was converted and
// what that cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/content/colour_reduction.h"
#include "hosts/content/drawn_pictures.h"
#include "hosts/content/embeddable_pcx.h"
#include "hosts/content/picture_files.h"
#include "hosts/content/picture_input.h"

namespace {

using namespace testing_support;

struct Converted {
  DecodedPcx decoded;
  std::string notice;
};

Converted Convert(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> pcx;
  std::string error, notice;
  EXPECT_TRUE(hosts::PictureFromBytes(file, "in.pcx", pcx, error, notice)) << error;
  EXPECT_TRUE(CheckEmbeddablePcx(pcx, "out", error)) << error;
  return {DecodeAsTheIntro(pcx), notice};
}

// Palette bytes and the DAC level each must become, as grey entries 1, 2, ...
struct PaletteCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> levels;
};

void PrintTo(const PaletteCase& c, std::ostream* out) { *out << c.name; }

// The hosts show level v as v * 4 + v / 16; a byte goes to the level shown
// nearest to it (the lower one on a tie), not to byte / 4.
const PaletteCase kPalettes[] = {
    {"PaintProgramScale", {1, 3, 7, 11, 63, 128, 200, 249, 255}, {0, 1, 2, 3, 16, 32, 49, 61, 63}},
    // Every byte a multiple of 4: levels times four, as the intro stores
    // them, each exactly its level, the top ones too.
    {"DacScale", {4, 128, 196, 200, 252}, {1, 32, 49, 50, 63}},
};

// Entry 1 + x % n above and below the black rows.
std::vector<std::uint8_t> Stripes(std::size_t n) {
  std::vector<std::uint8_t> indices(64000, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (!InBlackRows(y)) indices[std::size_t(y) * 320 + x] = std::uint8_t(1 + x % n);
  return indices;
}

void ExpectLevels(const Converted& converted, const std::vector<std::uint8_t>& indices, const PaletteCase& c) {
  for (std::size_t k = 0; k < 64000; ++k) {
    const std::uint8_t want = indices[k] == 0 ? 0 : c.levels[indices[k] - 1];
    ASSERT_EQ(converted.decoded.palette[converted.decoded.pixels[k]], (hosts::Rgb6{want, want, want}))
        << "pixel " << k << ", palette byte " << (indices[k] ? int(c.bytes[indices[k] - 1]) : 0);
  }
}

class PcxPaletteTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PcxPaletteTest, AnEightBitPaletteGoesToTheNearestLevels) {
  const PaletteCase& c = GetParam();
  IndexedPicture picture;
  picture.pixels = Stripes(c.bytes.size());
  std::vector<std::uint8_t> file = PlainPcx(picture);
  // Not embeddable as it is: the reserved entries are black.
  for (std::size_t i = 0; i < c.bytes.size(); ++i)
    for (int channel = 0; channel < 3; ++channel) file[file.size() - 768 + 3 * (i + 1) + channel] = c.bytes[i];
  ExpectLevels(Convert(file), picture.pixels, c);
}

TEST_P(PcxPaletteTest, ASixteenColourPaletteGoesToTheNearestLevels) {
  const PaletteCase& c = GetParam();
  std::array<hosts::Rgb8, 16> palette{};
  for (std::size_t i = 0; i < c.bytes.size(); ++i) palette[i + 1] = {c.bytes[i], c.bytes[i], c.bytes[i]};
  const std::vector<std::uint8_t> indices = Stripes(c.bytes.size());
  ExpectLevels(Convert(FewColourPcx(indices, palette, 4, 1)), indices, c);
}

INSTANTIATE_TEST_SUITE_P(Each, PcxPaletteTest, ::testing::ValuesIn(kPalettes),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixels whose colour on the DAC differs from the source's.
long Changed(const IndexedPicture& source, const DecodedPcx& converted) {
  long changed = 0;
  for (std::size_t k = 0; k < 64000; ++k)
    changed += converted.palette[converted.pixels[k]] != source.palette[source.pixels[k]];
  return changed;
}

TEST(ConvertedPcxTest, ANearMissSaysWhichConditionItMissedAndThatNothingChanged) {
  IndexedPicture near_miss = IndexedPicture::Conforming();
  near_miss.palette[125] = {16, 23, 58};  // one level off
  const Converted converted = Convert(PlainPcx(near_miss));
  EXPECT_EQ(converted.notice,
            "in.pcx: converted, not embedded as it is: palette entry 125 is 16,23,58; it must be 16,23,57 for the "
            "ball sprite; every pixel keeps its colour");
  EXPECT_EQ(Changed(near_miss, converted.decoded), 0);
}

TEST(ConvertedPcxTest, AReducedPictureSaysHowManyPixelsChanged) {
  // 256 colours, all drawn, none a reserved one but black: 26 too many.
  IndexedPicture crowded;
  for (int i = 1; i < 256; ++i) crowded.palette[i] = {std::uint8_t(i & 63), std::uint8_t(1 + 20 * (i >> 6)), 30};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (!InBlackRows(y)) crowded.At(x, y) = std::uint8_t((x + 320 * y) % 256);
  const Converted converted = Convert(PlainPcx(crowded));
  const long changed = Changed(crowded, converted.decoded);
  ASSERT_GT(changed, 0);
  EXPECT_EQ(converted.notice,
            "in.pcx: converted, not embedded as it is: palette entry 32 is 32,1,30; it must be 3,6,24 for the ball "
            "sprite; its colours were reduced to the 229 free entries: " +
                std::to_string(changed) + " pixels changed colour");
}

TEST(ConvertedPcxTest, NothingIsSaidOfAPcxEmbeddedAsItIsOrOfAPng) {
  std::vector<std::uint8_t> pcx;
  std::string error, notice = "stale";
  ASSERT_TRUE(hosts::PictureFromBytes(PlainPcx(IndexedPicture::Conforming()), "in.pcx", pcx, error, notice));
  EXPECT_EQ(notice, "");
  notice = "stale";
  ASSERT_TRUE(hosts::PictureFromBytes(EncodePng(Gradient()), "in.png", pcx, error, notice)) << error;
  EXPECT_EQ(notice, "");
}

}  // namespace
