// The icon tool: its PCX reader, the letter it cuts out, its box filter,
// and the committed icons it reproduces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "icon_image.h"
#include "pcx_image.h"

namespace {

using icons::Rgba;
using icons::RgbaImage;

// A PCX file around `data`, `width` x `height` pixels in lines of
// `line_bytes`, palette entry i = (i, 255 - i, 4).
std::vector<uint8_t> PcxFile(int width, int height, int line_bytes, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> file(128, 0);
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = 8;
  // The header holds the last column and row, counted from 0, so a width of 3 is stored as 2. Only
  // low bytes are written here, which limits width and height to 256 and `line_bytes` to 255.
  file[8] = uint8_t(width - 1);
  file[10] = uint8_t(height - 1);
  file[65] = 1;
  file[66] = uint8_t(line_bytes);
  for (uint8_t byte : data) file.push_back(byte);
  // The marker and the 256 * 3 palette bytes are the last 769 bytes of the file;
  // RefusesBrokenFiles finds the marker by that distance from the end.
  file.push_back(12);
  for (int i = 0; i < 256; ++i) {
    file.push_back(uint8_t(i));
    file.push_back(uint8_t(255 - i));
    file.push_back(4);
  }
  return file;
}

TEST(PcxReaderTest, DecodesRunsLiteralsAndEscapedBytesAcrossPaddedLines) {
  // 3 pixels in lines of 4 bytes: a run of 3, a padding byte, then a
  // literal, an escaped 0xC5 and a run of 2 that covers the last pixel and
  // the padding.
  const auto file = PcxFile(3, 2, 4, {0xC3, 7, 0x00, 9, 0xC1, 0xC5, 0xC2, 1});
  const icons::PcxResult result = icons::DecodePcx(file);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.image.width, 3);
  EXPECT_EQ(result.image.height, 2);
  // A byte with its two top bits set is a run count, so a bare 0xC5 would mean a run of 5; as a
  // pixel it has to follow a count of one, 0xC1. The padding bytes must not show up among the six
  // pixels.
  EXPECT_EQ(result.image.pixels, (std::vector<uint8_t>{7, 7, 7, 9, 0xC5, 1}));
  EXPECT_EQ(result.image.palette[200].r, 200);
  EXPECT_EQ(result.image.palette[200].g, 55);
  EXPECT_EQ(result.image.palette[200].b, 4);
}

TEST(PcxReaderTest, RefusesBrokenFiles) {
  struct Case {
    // Serves as the failure label and as the exact error text DecodePcx has to return.
    const char* what;
    std::vector<uint8_t> file;
  };
  // The first line decodes to 2 of its 4 bytes. The second reaches 3, then has a count without a
  // value, and the palette marker behind it must not be taken for one. The third puts a run of 5
  // into 4 bytes. The last is shorter than the 128 + 769 bytes of header and palette.
  std::vector<Case> cases = {
      {"pixel data ends early", PcxFile(4, 1, 4, {0xC2, 1})},
      {"pixel data ends inside a run", PcxFile(4, 1, 4, {0xC3, 1, 0xC1})},
      {"a run overflows the image", PcxFile(4, 1, 4, {0xC5, 1})},
      {"too short for a PCX header and palette", std::vector<uint8_t>(500, 0)},
  };
  auto no_marker = PcxFile(2, 1, 2, {0xC2, 3});
  no_marker[no_marker.size() - 769] = 0;
  cases.push_back({"no 256-colour palette at the end", no_marker});
  auto four_bits = PcxFile(2, 1, 2, {0xC2, 3});
  four_bits[3] = 4;
  cases.push_back({"not 8 bits per pixel in one plane", four_bits});
  // A line of 2 bytes cannot hold 4 pixels, so the header alone is reason to refuse the file.
  auto short_lines = PcxFile(4, 1, 2, {0xC2, 3});
  cases.push_back({"bad image size in the header", short_lines});
  for (const Case& c : cases) {
    const icons::PcxResult result = icons::DecodePcx(c.file);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.error, c.what);
  }
}

// `pixels` holds side * side entries, row by row from the top.
RgbaImage Square(int side, const std::vector<Rgba>& pixels) { return {side, side, pixels}; }

TEST(BoxFilterTest, AveragesByCoveredArea) {
  const Rgba grey0{0, 0, 0, 255}, grey30{30, 30, 30, 255}, grey90{90, 90, 90, 255};
  struct Case {
    const char* what;
    RgbaImage square;
    int size;
    std::vector<Rgba> expected;
  };
  // Half size: the channel sums 3, 2 and 1 over four pixels are 0.75, 0.5 and 0.25, which round to
  // 1, 1 and 0, a half going up. Three into two: each icon pixel is 1.5 columns wide, so the left
  // one is (0 + 30 / 2) / 1.5 = 10 and the right one (30 / 2 + 90) / 1.5 = 70. The rows are alike,
  // so the vertical weights change nothing.
  const std::vector<Case> cases = {
      {"the same size copies",
       Square(2, {grey0, grey30, grey90, {1, 2, 3, 255}}),
       2,
       {grey0, grey30, grey90, {1, 2, 3, 255}}},
      {"half size takes the mean of four, rounded to nearest",
       Square(2, {grey0, grey0, grey0, {3, 2, 1, 255}}),
       1,
       {{1, 1, 0, 255}}},
      // Three columns into two: each icon pixel covers one column whole and
      // half the middle one.
      {"fractional cover weights the shared column by half",
       Square(3, {grey0, grey30, grey90, grey0, grey30, grey90, grey0, grey30, grey90}),
       2,
       {{10, 10, 10, 255}, {70, 70, 70, 255}, {10, 10, 10, 255}, {70, 70, 70, 255}}},
      {"enlarging repeats", Square(1, {{5, 6, 7, 255}}), 3, std::vector<Rgba>(9, Rgba{5, 6, 7, 255})},
  };
  for (const Case& c : cases) {
    const RgbaImage icon = icons::BoxFilter(c.square, c.size);
    EXPECT_EQ(icon.width, c.size) << c.what;
    EXPECT_EQ(icon.height, c.size) << c.what;
    EXPECT_EQ(icon.pixels, c.expected) << c.what;
  }
}

TEST(BoxFilterTest, ClearPixelsThinTheEdgeWithoutDarkeningIt) {
  // Colour is averaged by alpha, so the clear pixels' black has no weight: red stays 200 and does
  // not fall to 50, while alpha becomes 255 / 4, rounded to 64. With four clear pixels the weights
  // sum to zero, and the result must still be plain clear.
  const Rgba clear{0, 0, 0, 0}, red{200, 10, 0, 255};
  EXPECT_EQ(icons::BoxFilter(Square(2, {red, clear, clear, clear}), 1).pixels, (std::vector<Rgba>{{200, 10, 0, 64}}));
  EXPECT_EQ(icons::BoxFilter(Square(2, {clear, clear, clear, clear}), 1).pixels, (std::vector<Rgba>{clear}));
}

TEST(LetterCutTest, KeepsThePictureLeftOfTheGapAndClearsBlack) {
  icons::IndexedImage picture;
  picture.width = 320;
  picture.height = 200;
  picture.pixels.assign(320 * 200, 1);
  picture.pixels[5 * 320 + 20] = 0;
  // The cut-out widens the 6-bit levels to the full range: 63 becomes 255, not 252, and 32 becomes
  // 130, not 128.
  picture.palette[1] = {252, 0, 128};  // 6-bit 63, 0, 32
  const RgbaImage letter = icons::CutOutLogoLetter(picture);
  ASSERT_EQ(letter.width, 44);
  ASSERT_EQ(letter.height, 44);
  const Rgba widened{255, 0, 130, 255}, clear{0, 0, 0, 0};
  struct Case {
    int x, y;  // in the picture
    Rgba expected;
  };
  // Neighbouring columns pin the slanted edge: the last kept column is 38 in row 43 and 48 in row
  // 20, while row 0 is kept up to the square's last column, 56.
  const Case cases[] = {
      {13, 0, widened},                    // the top left corner of the square
      {56, 0, widened},                    // the top right: the gap starts further right
      {20, 5, clear},                      // the picture's black
      {38, 43, widened}, {39, 43, clear},  // the cut along the bottom row
      {48, 20, widened}, {49, 20, clear},  // and half-way down
  };
  // The square begins at picture column 13 and row 0, so only x needs shifting.
  for (const Case& c : cases) EXPECT_EQ(letter.pixels[c.y * 44 + (c.x - 13)], c.expected) << c.x << "," << c.y;
}

// A file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each char goes through uint8_t first: where char is signed, a byte from 0x80 up would otherwise
// fill the higher bits with ones.
uint32_t BigEndian(const std::string& bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
         uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

TEST(IconToolTest, ReproducesTheStoredIconsByteForByte) {
  const auto out = std::filesystem::temp_directory_path() / ("icons-" + std::to_string(::getpid()));
  std::filesystem::create_directories(out);
  const std::string command = std::string("'") + MAKE_ICONS + "' '" + STORED_PICTURE + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    const std::string generated = Bytes(out / name);
    const std::string stored = Bytes(std::filesystem::path(STORED_ICONS) / name);
    // A PNG has its width at byte 16 and its height at byte 20, after the 8-byte signature and the
    // IHDR chunk's length and type. More than 24 bytes keeps both reads in range and also catches
    // a missing stored icon.
    ASSERT_GT(stored.size(), 24u) << name;
    EXPECT_EQ(BigEndian(stored, 16), uint32_t(size)) << name << " width";
    EXPECT_EQ(BigEndian(stored, 20), uint32_t(size)) << name << " height";
    // Whole files are compared, so a change in the PNG encoding fails here even if the pixels are
    // the same.
    EXPECT_TRUE(generated == stored) << "regenerate with: make_icons src/assets/picture.pcx packaging/icons";
  }
  std::filesystem::remove_all(out);
}

}  // namespace
