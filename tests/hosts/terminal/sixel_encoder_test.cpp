/*
 * Encodes indexed images as sixels and reads them back with a strict decoder, so that every pixel
 * must return with its own palette index. ExpectExact() does the round trip for both tests, one
 * with a captured animation frame, the other with random images. Decode() stops at the first fault
 * and returns what it has so far, so error has to be checked before the other fields are used.
 */
#include "hosts/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <random>

#include "hosts/display/display_capture.h"
#include "support/intro_run.h"

namespace {

using hosts::IndexedImage;

// Reads a sixel image back: the raster size, the colour registers in
// percent, and for every pixel the register that set it (-1: none). A pixel
// set twice, or outside the raster, is a fault.
struct DecodedSixel {
  int width = 0, height = 0;
  std::vector<int> pixels;
  std::map<int, std::array<int, 3>> registers;
  std::string error;
};

DecodedSixel Decode(const std::string& data) {
  DecodedSixel d;
  const std::string start = "\x1bP0;1;0q";
  if (data.rfind(start, 0) != 0 || data.size() < 2 || data.substr(data.size() - 2) != "\x1b\\") {
    d.error = "not one sixel device control string";
    return d;
  }
  size_t i = start.size();
  // Reads digits from i on and stops at the first other character, which the caller steps over. No
  // digits give 0.
  auto number = [&] {
    int n = 0;
    while (i < data.size() && isdigit(uint8_t(data[i]))) n = n * 10 + (data[i++] - '0');
    return n;
  };
  if (data[i++] != '"') return d.error = "no raster attributes", d;
  number(), ++i, number(), ++i;
  d.width = number(), ++i;
  d.height = number();
  d.pixels.assign(size_t(d.width) * size_t(d.height), -1);
  int colour = 0, x = 0, band = 0;
  // The last two bytes are the terminator checked above and hold no picture data.
  while (i < data.size() - 2) {
    const char c = data[i];
    if (c == '#') {
      ++i;
      colour = number();
      // A register number alone selects that register; with ";2;r;g;b" after it, it also defines
      // it. The selection outlasts '$' and '-'.
      if (data[i] == ';') {
        ++i;
        if (number() != 2) return d.error = "not an RGB register", d;
        std::array<int, 3> rgb{};
        for (int& v : rgb) ++i, v = number();
        d.registers[colour] = rgb;
      }
      continue;
    }
    // Back to the left edge of the same band, so that another register can fill the pixels still
    // unset there; '-' goes on to the next six rows.
    if (c == '$') {
      x = 0, ++i;
      continue;
    }
    if (c == '-') {
      x = 0, ++band, ++i;
      continue;
    }
    int repeat = 1;
    if (c == '!') ++i, repeat = number();
    // The byte less '?' is a column of six pixels, lowest bit on top: '@' is 1, the top pixel
    // alone, and "!5~" is five full columns. '?' sets nothing but still moves x on.
    const int bits = data[i++] - '?';
    if (bits < 0 || bits > 63) return d.error = "bad sixel byte at " + std::to_string(i - 1), d;
    if (!d.registers.count(colour)) return d.error = "register used before it is set", d;
    for (int r = 0; r < repeat; ++r, ++x) {
      for (int b = 0; b < 6; ++b) {
        if (!(bits & (1 << b))) continue;
        const int y = band * 6 + b;
        if (x >= d.width || y >= d.height) return d.error = "pixel outside the raster", d;
        int& pixel = d.pixels[size_t(y) * size_t(d.width) + size_t(x)];
        if (pixel >= 0) return d.error = "pixel set twice", d;
        pixel = colour;
      }
    }
  }
  return d;
}

void ExpectExact(const IndexedImage& image) {
  std::string out;
  hosts::AppendSixel(image, out);
  const DecodedSixel d = Decode(out);
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.width, image.width);
  ASSERT_EQ(d.height, image.height);
  // A pixel that was never set is still -1 and cannot equal an index, so gaps fail here as well.
  for (size_t p = 0; p < image.pixels.size(); ++p)
    ASSERT_EQ(d.pixels[p], image.pixels[p]) << "pixel " << p % size_t(image.width) << "," << p / size_t(image.width);
  // Registers are in percent, rounded to nearest: 170 gives (17000 + 127) / 255 = 67. Only
  // registers present in the data are compared.
  for (const auto& [index, rgb] : d.registers) {
    const hosts::Rgb8& c = image.palette[size_t(index)];
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rgb[size_t(k)], (c[size_t(k)] * 100 + 127) / 255) << "register " << index;
  }
}

// The picture of a frame in the middle of the animation: 200 rows are 33
// whole bands and one of two rows, cut, not stretched.
TEST(SixelEncoderTest, AnAnimationFrameDecodesToItsExactIndices) {
  IndexedImage picture;
  testing_support::IntroRun run;
  run.after_frame = [&](pc::Machine& machine, uint32_t frame) {
    if (frame == 200) {
      picture = hosts::CaptureGraphics(machine);
      // The key ends the animation, so the run need not play on to its usual end after the
      // capture.
      machine.Keyboard().Press(testing_support::kSpace);
    }
  };
  pc::Machine machine;
  testing_support::Run(run, machine);
  ASSERT_EQ(picture.height, 200);
  ExpectExact(picture);
}

// Every register, odd sizes, noise that makes runs short and long.
TEST(SixelEncoderTest, AnyIndexedImageDecodesToItself) {
  std::mt19937 random(3);
  // Heights 6 and 12 fill whole bands; 1, 7 and 13 leave a single row in the last one.
  for (const auto& [width, height] : {std::pair{1, 1}, {7, 13}, {40, 6}, {33, 12}, {300, 7}}) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    // About one pixel in four is 5, which makes repeats among the noise.
    for (int p = 0; p < width * height; ++p) image.pixels.push_back(uint8_t(random() % 4 ? random() % 256 : 5));
    for (auto& c : image.palette) c = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    ExpectExact(image);
  }
}

}  // namespace
