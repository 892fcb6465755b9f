/*
 * Checks which PCX files pass the embedding conditions and which message a failing one gets. The
 * accepting test takes a stored picture and one made by the fixture. The refusing tests start from
 * the fixture's conforming file, damage chosen bytes and compare the whole message, so a change of
 * wording has to be made here too. The edits find their bytes through Pixel and PaletteByte, which
 * rely on the fixture's fixed layout of two bytes per pixel.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/content/embeddable_pcx.h"
#include "hosts/content/pcx_fixture.h"
#include "hosts/content/picture_input.h"

namespace {

using namespace testing_support;

// A file that cannot be opened gives an empty vector and no error of its own. Binary mode keeps
// the bytes from being translated as line ends on platforms that do so.
std::vector<std::uint8_t> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddingConditionsTest, TheStoredPictureAndAPlainlyEncodedOneMeetThem) {
  std::string error;
  const std::vector<std::uint8_t> stored = ReadBytes(STORED_PICTURE);
  EXPECT_TRUE(CheckEmbeddablePcx(stored, "picture.pcx", error)) << error;
  EXPECT_TRUE(CheckEmbeddablePcx(PlainPcx(IndexedPicture::Conforming()), "plain.pcx", error)) << error;
}

// One way to spoil a conforming file: the edit changes the bytes in place and may also change
// their number, and the message is the full text expected, file name included.
struct Unmet {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> edit;
  const char* message;
};
// Named in test listings by what it breaks, not by its bytes.
void PrintTo(const Unmet& c, std::ostream* out) { *out << c.what; }

class UnmetConditionTest : public ::testing::TestWithParam<Unmet> {};

TEST_P(UnmetConditionTest, NamesTheFirstConditionFailed) {
  // Built anew for each case, so that no edit carries over into the next one.
  std::vector<std::uint8_t> pcx = PlainPcx(IndexedPicture::Conforming());
  GetParam().edit(pcx);
  std::string error;
  EXPECT_FALSE(CheckEmbeddablePcx(pcx, "in.pcx", error));
  EXPECT_EQ(error, GetParam().message);
}

// Offset of a pixel's packet, a count byte followed by the entry at offset + 1, after the 128-byte
// header. Pixel(319, 199) is 128 + 2 * 63999 = 128126, the byte named in the run_over_the_end
// message. It holds only while nothing before that pixel has been inserted or erased.
std::size_t Pixel(int x, int y) { return 128 + 2 * (std::size_t(y) * 320 + x); }
// Steps over the marker byte, then three bytes per entry: entry 200, channel 1 lies 602 bytes past
// the marker.
std::size_t PaletteByte(int entry, int channel) { return kFixtureMarker + 1 + 3 * std::size_t(entry) + channel; }

// Palette bytes are stored as levels times 4 while the messages give levels, so the byte 4 in
// entry_0 is reported as 1. Header words are little-endian: 0x42 in the low byte turns 320 (0x140)
// into 322 (0x142).
const Unmet kUnmet[] = {
    {"short", [](auto& f) { f.resize(800); }, "in.pcx: 800 bytes, too short for a PCX with a 256-colour palette"},
    {"manufacturer", [](auto& f) { f[0] = 11; }, "in.pcx: not a PCX file (its first byte is not 10)"},
    {"version", [](auto& f) { f[1] = 3; }, "in.pcx: PCX version 3; the intro embeds version 5"},
    {"encoding", [](auto& f) { f[2] = 0; }, "in.pcx: PCX encoding 0; the intro embeds run-length encoding (1)"},
    {"planes", [](auto& f) { f[65] = 3; },
     "in.pcx: 8 bits per pixel in 3 planes; the intro embeds 8 bits in one plane"},
    {"bits", [](auto& f) { f[3] = 1; }, "in.pcx: 1 bit per pixel in 1 plane; the intro embeds 8 bits in one plane"},
    {"window",
     [](auto& f) {
       // The window's right edge, low byte first: 0x027F is 639.
       f[8] = 0x7F;
       f[9] = 2;
     },
     "in.pcx: window (0,0)-(639,199); the intro embeds (0,0)-(319,199)"},
    {"window_left", [](auto& f) { f[4] = 1; }, "in.pcx: window (1,0)-(319,199); the intro embeds (0,0)-(319,199)"},
    {"bytes_per_line", [](auto& f) { f[66] = 0x42; }, "in.pcx: 322 bytes per line; the intro embeds 320"},
    // The last pixel's packet made a run of two: it steps over the frame's end.
    {"run_over_the_end", [](auto& f) { f[Pixel(319, 199)] = 0xC2; },
     "in.pcx: a run at byte 128126 steps over pixel 64000, the picture's end"},
    // One packet fewer: the stream meets the marker a pixel short.
    {"stream_short", [](auto& f) { f.erase(f.begin() + Pixel(5, 5), f.begin() + Pixel(6, 5)); },
     "in.pcx: the run-length data ends at pixel 63999 of 64000, before the palette marker"},
    {"filler",
     [](auto& f) {
       // Both the marker and the palette move along by two, so the marker is still 769 bytes
       // before the end and only the gap is left to report.
       f.insert(f.begin() + kFixtureMarker, {0, 0});
     },
     "in.pcx: 2 bytes between the end of the run-length data and the palette marker"},
    {"marker", [](auto& f) { f[kFixtureMarker] = 13; },
     "in.pcx: no palette marker (12) 769 bytes before the end of the file"},
    {"palette_byte", [](auto& f) { f[PaletteByte(200, 1)] = 121; },
     "in.pcx: palette entry 200 holds 121, not a multiple of 4 (a 6-bit DAC level times 4)"},
    {"entry_0", [](auto& f) { f[PaletteByte(0, 2)] = 4; },
     "in.pcx: palette entry 0 is 0,0,1; it must be 0,0,0 for the animation's background"},
    {"ball_entry", [](auto& f) { f[PaletteByte(112, 0)] = 14 * 4; },
     "in.pcx: palette entry 112 is 14,21,59; it must be 13,21,59 for the ball sprite"},
    {"dot_entry", [](auto& f) { f[PaletteByte(253, 2)] = 0; },
     "in.pcx: palette entry 253 is 58,58,0; it must be 58,58,58 for the scroller's dots"},
    {"band_first_row", [](auto& f) { f[Pixel(0, 62) + 1] = 1; },
     "in.pcx: row 62, column 0 is entry 1; rows 62-181 must be entry 0 (black): the animation runs there"},
    {"band_last_row",
     [](auto& f) {
       // Two bad pixels in one row, the later column written first: the message must name column
       // 12, the first in picture order.
       f[Pixel(319, 181) + 1] = 239;
       f[Pixel(12, 181) + 1] = 2;
     },
     "in.pcx: row 181, column 12 is entry 2; rows 62-181 must be entry 0 (black): the animation runs there"},
};

INSTANTIATE_TEST_SUITE_P(Each, UnmetConditionTest, ::testing::ValuesIn(kUnmet),
                         [](const auto& info) { return std::string(info.param.what); });

// A run that starts above the black rows and reaches into them is caught
// at the first pixel inside, not where the run starts.
TEST(EmbeddingConditionsTest, ARunReachingIntoTheBlackRowsIsCaughtAtItsFirstPixelThere) {
  std::vector<std::uint8_t> pcx = PlainPcx(IndexedPicture::Conforming());
  // Pixel (300, 61) becomes a run of 30 entry-2 pixels; 29 packets after it go.
  pcx[Pixel(300, 61)] = 0xC0 | 30;
  // The run's 30 pixels cover columns 300-319 of row 61, which may hold any entry, and then
  // columns 0-9 of row 62, which may not.
  pcx[Pixel(300, 61) + 1] = 2;
  // Drops 19 packets from row 61 and 10 from row 62, the pixels the run now supplies. The total
  // stays at 64000, so the row condition is the one that fails and not the stream's length.
  pcx.erase(pcx.begin() + Pixel(301, 61), pcx.begin() + Pixel(10, 62));
  std::string error;
  EXPECT_FALSE(CheckEmbeddablePcx(pcx, "in.pcx", error));
  EXPECT_EQ(error,
            "in.pcx: row 62, column 0 is entry 2; rows 62-181 must be entry 0 (black): the animation runs there");
}

}  // namespace
