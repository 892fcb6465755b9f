#include "hosts/content/picture_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "hosts/content/colour_reduction.h"
#include "hosts/content/drawn_pictures.h"
#include "hosts/content/embeddable_pcx.h"
#include "hosts/content/picture_files.h"
#include "support/temporary_folder.h"

namespace {

using namespace testing_support;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

IndexedPicture StoredPicture() {
  const DecodedPcx decoded = DecodeAsTheIntro(ReadBytes(STORED_PICTURE));
  IndexedPicture picture;
  picture.pixels = decoded.pixels;
  picture.palette = decoded.palette;
  return picture;
}

// Converts, and checks what every converted picture must be: a PCX the intro
// embeds, decoding to exactly 64000 pixels on its marker, with runs that
// never cross a row's end and a run of one only where a value needs it.
DecodedPcx Convert(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> pcx;
  std::string error, notice;
  EXPECT_TRUE(hosts::PictureFromBytes(file, "in", pcx, error, notice)) << error;
  EXPECT_TRUE(CheckEmbeddablePcx(pcx, "out.pcx", error)) << error;
  if (pcx.size() < 1000) return {};
  std::size_t r = 128;
  for (int p = 0; p < 64000 && r < pcx.size();) {
    int count = 1;
    if ((pcx[r] & 0xC0) == 0xC0) {
      count = pcx[r++] & 0x3F;
      EXPECT_TRUE(count > 1 || pcx[r] >= 0xC0) << "needless run of " << count << " at pixel " << p;
    }
    EXPECT_LE(p % 320 + count, 320) << "run crosses the end of row " << p / 320;
    ++r;
    p += count;
  }
  std::vector<std::uint8_t> again;
  EXPECT_TRUE(hosts::PictureFromBytes(file, "in", again, error, notice));
  EXPECT_EQ(again, pcx) << "the conversion is not deterministic";
  const DecodedPcx decoded = DecodeAsTheIntro(pcx);
  EXPECT_EQ(decoded.result.pixels, 64000u);
  EXPECT_EQ(decoded.result.read_position, pcx.size() - 769);
  return decoded;
}

// Peak signal to noise ratio, in dB, of the converted picture as the DAC
// shows it against the source on the 8-bit scale.
double Psnr(const PixelBuffer& source, const DecodedPcx& converted) {
  double squares = 0;
  for (std::size_t k = 0; k < 64000; ++k)
    for (int c = 0; c < 3; ++c) {
      const double d = double(source.bytes[3 * k + c]) - hosts::Expand6To8(converted.palette[converted.pixels[k]][c]);
      squares += d * d;
    }
  return 10 * std::log10(255.0 * 255.0 / (squares / (64000.0 * 3)));
}

TEST(PictureInputTest, APcxTheIntroCanEmbedIsKeptByteForByte) {
  std::vector<std::uint8_t> pcx;
  std::string error, notice;
  ASSERT_TRUE(hosts::LoadPicture(STORED_PICTURE, pcx, error, notice)) << error;
  EXPECT_EQ(pcx, ReadBytes(STORED_PICTURE));
}

// The stored picture in every form a paint program might save it comes back
// with the same colour at every pixel: it has fewer colours than the free
// entries hold, so nothing is reduced.
TEST(PictureInputTest, AnyFormOfAPictureWithFewColoursComesBackExactly) {
  const IndexedPicture stored = StoredPicture();
  PixelBuffer with_alpha = PixelBuffer::Sized(320, 200, 4);
  const PixelBuffer rgb = TrueColour(stored);
  for (std::size_t k = 0; k < 64000; ++k) {
    for (int c = 0; c < 3; ++c) with_alpha.bytes[4 * k + c] = rgb.bytes[3 * k + c];
    with_alpha.bytes[4 * k + 3] = 255;
  }
  // Transparent in the black rows, whatever colour lies under it.
  for (int y = 62; y <= 181; ++y)
    for (int x = 0; x < 320; ++x) {
      with_alpha.At(x, y)[0] = 200;
      with_alpha.At(x, y)[3] = 0;
    }
  // What a paint program writes back: each palette byte on the full 8-bit scale.
  std::vector<std::uint8_t> eight_bit_palette = PlainPcx(stored);
  for (std::size_t k = eight_bit_palette.size() - 768; k < eight_bit_palette.size(); ++k)
    eight_bit_palette[k] = hosts::Expand6To8(std::uint8_t(eight_bit_palette[k] >> 2));
  const struct {
    const char* form;
    std::vector<std::uint8_t> file;
  } forms[] = {{"truecolour PNG", EncodePng(rgb)},
               {"indexed PNG", EncodeIndexedPng(stored)},
               {"16-bit interlaced PNG", EncodeInterlaced16BitPng(rgb)},
               {"PNG with alpha", EncodePng(with_alpha)},
               {"PCX with an 8-bit palette", eight_bit_palette},
               {"24-bit PCX", ThreePlanePcx(rgb)}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.form);
    const DecodedPcx converted = Convert(form.file);
    int differing = 0;
    for (std::size_t k = 0; k < 64000; ++k)
      differing += converted.palette[converted.pixels[k]] != stored.palette[stored.pixels[k]];
    EXPECT_EQ(differing, 0);
  }
}

// The 16-colour PCX of older paint programs, in both layouts, and black and
// white: every pixel keeps its colour.
TEST(PictureInputTest, SixteenColourAndMonochromePcxKeepTheirColours) {
  std::array<hosts::Rgb8, 16> ega;
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t bright = i & 8 ? 0x55 : 0;
    ega[i] = {std::uint8_t((i & 4 ? 0xAA : 0) + bright), std::uint8_t((i & 2 ? 0xAA : 0) + bright),
              std::uint8_t((i & 1 ? 0xAA : 0) + bright)};
  }
  std::vector<std::uint8_t> indices(64000, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (!InBlackRows(y)) indices[std::size_t(y) * 320 + x] = std::uint8_t((x / 3 + y * 5) % 16);
  std::vector<std::uint8_t> two_tone(64000, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (!InBlackRows(y)) two_tone[std::size_t(y) * 320 + x] = std::uint8_t((x ^ y) % 3 == 0);
  const std::array<hosts::Rgb8, 16> black_white{{{0, 0, 0}, {255, 255, 255}}};
  const struct {
    const char* form;
    std::vector<std::uint8_t> file;
    const std::vector<std::uint8_t>& indices;
    const std::array<hosts::Rgb8, 16>& palette;
  } forms[] = {{"4 bits in one plane", FewColourPcx(indices, ega, 4, 1), indices, ega},
               {"1 bit in four planes", FewColourPcx(indices, ega, 1, 4), indices, ega},
               // The header's palette is not what black and white takes.
               {"1 bit in one plane", FewColourPcx(two_tone, ega, 1, 1), two_tone, black_white}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.form);
    const DecodedPcx converted = Convert(form.file);
    for (std::size_t k = 0; k < 64000; ++k) {
      const hosts::Rgb6& level = converted.palette[converted.pixels[k]];
      const hosts::Rgb8 shown{hosts::Expand6To8(level[0]), hosts::Expand6To8(level[1]), hosts::Expand6To8(level[2])};
      ASSERT_EQ(shown, form.palette[form.indices[k]]) << "pixel " << k;
    }
  }
}

TEST(PictureInputTest, AGreyPictureStaysGrey) {
  PixelBuffer grey = PixelBuffer::Sized(320, 200, 1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) *grey.At(x, y) = InBlackRows(y) ? 0 : std::uint8_t((x * 7 + y) & 255);
  const DecodedPcx converted = Convert(EncodePng(grey));
  for (std::size_t k = 0; k < 64000; ++k) {
    const hosts::Rgb6& c = converted.palette[converted.pixels[k]];
    ASSERT_TRUE(c[0] == c[1] && c[1] == c[2]) << "pixel " << k;
    ASSERT_LE(std::abs(int(hosts::Expand6To8(c[0])) - grey.bytes[k]), 2) << "pixel " << k;
  }
}

// Pictures of many more colours than the 229 free entries: the error stays
// within the figure documented for the conversion, the reserved colours
// stay as the effects need them, and the black rows are entry 0.
TEST(PictureInputTest, ManyColoursAreReducedWithinTheDocumentedError) {
  const struct {
    const char* picture;
    PixelBuffer source;
    double least_psnr;
  } pictures[] = {{"gradient", Gradient(), 41.5}, {"noise field", NoiseField(), 35.0}};
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.picture);
    const DecodedPcx converted = Convert(EncodePng(picture.source));
    EXPECT_GE(Psnr(picture.source, converted), picture.least_psnr);
    for (const hosts::ReservedEntry& reserved : hosts::kReservedEntries)
      EXPECT_EQ(converted.palette[reserved.entry], reserved.colour) << "entry " << reserved.entry;
    for (std::size_t k = 62 * 320; k < 182 * 320; ++k) ASSERT_EQ(converted.pixels[k], 0) << "pixel " << k;
    // The commonest colours sit below 192, where a lone pixel takes one byte.
    std::array<long, 256> uses{};
    for (std::uint8_t entry : converted.pixels) ++uses[entry];
    for (const hosts::ReservedEntry& reserved : hosts::kReservedEntries) uses[reserved.entry] = -1;
    long least_below = 64000, most_above = 0;
    for (int entry = 0; entry < 256; ++entry) {
      if (uses[entry] < 0) continue;
      if (entry < 192)
        least_below = std::min(least_below, uses[entry]);
      else
        most_above = std::max(most_above, uses[entry]);
    }
    EXPECT_GE(least_below, most_above);
  }
}

// A pixel takes a reserved entry only when it has exactly that entry's
// colour; one a level away takes a free entry of its own colour.
TEST(PictureInputTest, OnlyExactlyTheReservedColourTakesAReservedEntry) {
  PixelBuffer source = Gradient();
  const hosts::Rgb6 ball{3, 6, 24}, near_ball{3, 6, 25}, dot{58, 58, 58}, near_dot{58, 58, 57};
  auto paint = [&source](int x, int y, const hosts::Rgb6& c) {
    for (int k = 0; k < 3; ++k) source.At(x, y)[k] = hosts::Expand6To8(c[k]);
  };
  for (int x = 0; x < 40; ++x) {
    paint(x, 10, ball);
    paint(x, 11, near_ball);
    paint(x, 190, dot);
    paint(x, 191, near_dot);
  }
  const DecodedPcx converted = Convert(EncodePng(source));
  auto entry = [&converted](int x, int y) { return converted.pixels[std::size_t(y) * 320 + x]; };
  EXPECT_EQ(entry(0, 10), 32);
  EXPECT_EQ(entry(0, 190), 253);
  // The gradient has far more than 229 colours, so a near colour may share
  // a free entry with its neighbours; it stays within a level.
  auto within_a_level = [](const hosts::Rgb6& a, const hosts::Rgb6& b) {
    for (int k = 0; k < 3; ++k)
      if (std::abs(int(a[k]) - int(b[k])) > 1) return false;
    return true;
  };
  EXPECT_TRUE(within_a_level(converted.palette[entry(0, 11)], near_ball));
  EXPECT_TRUE(within_a_level(converted.palette[entry(0, 191)], near_dot));
  // Every pixel, the gradient's own included: a reserved entry exactly
  // where the colour is that entry's, a free one everywhere else.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t* rgb = source.At(x, y);
      const hosts::Rgb6 level{hosts::NearestLevel(rgb[0]), hosts::NearestLevel(rgb[1]), hosts::NearestLevel(rgb[2])};
      int wanted = -1;
      for (const hosts::ReservedEntry& r : hosts::kReservedEntries)
        if (r.colour == level) wanted = r.entry;
      const bool reserved_entry = std::any_of(hosts::kReservedEntries.begin(), hosts::kReservedEntries.end(),
                                              [&](const hosts::ReservedEntry& r) { return r.entry == entry(x, y); });
      if (wanted >= 0)
        ASSERT_EQ(entry(x, y), wanted) << "pixel " << x << ", " << y;
      else
        ASSERT_FALSE(reserved_entry) << "pixel " << x << ", " << y << " took entry " << int(entry(x, y));
    }
}

struct Refused {
  const char* what;
  std::function<std::vector<std::uint8_t>()> file;
  const char* message;
};
// Named in test listings by what it breaks, not by its bytes.
void PrintTo(const Refused& c, std::ostream* out) { *out << c.what; }

class RefusedPictureTest : public TemporaryFolderTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedPictureTest, SaysWhereAndWhyInOneLine) {
  const std::string path = In("picture");
  const std::vector<std::uint8_t> bytes = GetParam().file();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  std::vector<std::uint8_t> pcx{1, 2, 3};
  std::string error, notice;
  EXPECT_FALSE(hosts::LoadPicture(path, pcx, error, notice));
  EXPECT_EQ(error, path + ": " + GetParam().message);
  EXPECT_EQ(pcx, (std::vector<std::uint8_t>{1, 2, 3})) << "the output was touched";
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> file, std::size_t size) {
  file.resize(size);
  return file;
}

PixelBuffer WithPixel(PixelBuffer b, int x, int y, std::uint8_t red) {
  b.At(x, y)[0] = red;
  return b;
}

std::vector<std::uint8_t> PcxSized(int right, int bottom) {
  std::vector<std::uint8_t> pcx = PlainPcx(IndexedPicture::Conforming());
  pcx[8] = std::uint8_t(right);
  pcx[9] = std::uint8_t(right >> 8);
  pcx[10] = std::uint8_t(bottom);
  pcx[11] = std::uint8_t(bottom >> 8);
  return pcx;
}

const Refused kRefused[] = {
    {"png_size", [] { return EncodePng(PixelBuffer::Sized(640, 480, 3)); },
     "640x480 pixels; the picture must be 320x200"},
    {"png_one_row_short", [] { return EncodePng(PixelBuffer::Sized(320, 199, 1)); },
     "320x199 pixels; the picture must be 320x200"},
    {"pcx_size", [] { return PcxSized(639, 479); }, "640x480 pixels; the picture must be 320x200"},
    // Two shades of black apart: the DAC shows 2 as 0, 3 as level 1.
    {"png_band", [] { return EncodePng(WithPixel(WithPixel(Gradient(), 40, 62, 2), 12, 70, 3)); },
     "row 70, column 12 is (3,0,0), not black; rows 62-181 must be black: the animation runs there"},
    {"pcx_band",
     [] {
       IndexedPicture p = IndexedPicture::Conforming();
       p.palette[3] = {0, 0, 0};  // another black: not an embedded picture, but fine
       p.palette[4] = {0, 0, 1};
       p.At(5, 100) = 3;
       p.At(319, 181) = 4;
       return PlainPcx(p);
     },
     "row 181, column 319 is (0,0,4), not black; rows 62-181 must be black: the animation runs there"},
    {"png_truncated",
     [] {
       const std::vector<std::uint8_t> png = EncodePng(Gradient());
       return Truncated(png, png.size() / 2);
     },
     "truncated PNG"},
    {"png_header_only", [] { return Truncated(EncodePng(Gradient()), 20); }, "truncated PNG"},
    {"png_corrupt",
     [] {
       std::vector<std::uint8_t> png = EncodePng(Gradient());
       png[png.size() / 2] ^= 0xFF;
       return png;
     },
     "PNG: IDAT: CRC error"},
    {"pcx_truncated_header", [] { return Truncated(PlainPcx(IndexedPicture::Conforming()), 100); },
     "truncated: 100 bytes, less than a PCX header"},
    {"pcx_truncated_data",
     [] {
       std::vector<std::uint8_t> pcx = PlainPcx(IndexedPicture::Conforming());
       pcx.erase(pcx.begin() + 128 + 2 * 320 * 150, pcx.end() - 769);
       return pcx;
     },
     "truncated: the picture data ends in row 150"},
    {"pcx_no_palette", [] { return Truncated(PlainPcx(IndexedPicture::Conforming()), 100000); },
     "truncated, or without its 256-colour palette: no marker byte 12 769 bytes before the end"},
    {"pcx_two_bits",
     [] {
       std::vector<std::uint8_t> pcx = PlainPcx(IndexedPicture::Conforming());
       pcx[3] = 2;
       pcx[66] = 80;
       pcx[67] = 0;
       return pcx;
     },
     "a PCX of 2 bits per pixel in 1 plane is not supported (8 bits in 1 or 3 planes, 4 bits in 1, 1 bit in 1 or 4 "
     "are)"},
    {"empty", [] { return std::vector<std::uint8_t>{}; }, "neither a PNG nor a PCX picture"},
    {"gif", [] { return std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 64, 1, 200, 0}; },
     "neither a PNG nor a PCX picture"},
};

INSTANTIATE_TEST_SUITE_P(Each, RefusedPictureTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.what); });

class UnreadablePictureTest : public TemporaryFolderTest {};

TEST_F(UnreadablePictureTest, AMissingFileOrAFolderIsRefusedWithTheSystemsWords) {
  std::vector<std::uint8_t> pcx;
  std::string error, notice;
  EXPECT_FALSE(hosts::LoadPicture(In("missing.png"), pcx, error, notice));
  EXPECT_EQ(error, In("missing.png") + ": No such file or directory");
  EXPECT_FALSE(hosts::LoadPicture(dir_.string(), pcx, error, notice));
  EXPECT_EQ(error, dir_.string() + ": a folder, not a regular file");
  EXPECT_TRUE(pcx.empty());
}

}  // namespace
