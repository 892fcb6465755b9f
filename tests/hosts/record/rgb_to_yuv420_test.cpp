// The conversion of packed RGB frames (the CRT look, blended frames) into
// the encoders' 4:2:0 pictures, checked sample by sample against BT.709
// limited range worked out here in exact integers: every Y', Cb and Cr
// must be the nearest code to the exact value (either one at a tie).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "hosts/display/crt_look.h"
#include "hosts/record/display_scaler.h"
#include "hosts/record/frame_rate_converter.h"

namespace hosts {
namespace {

// Kr = 0.2126, Kb = 0.0722 and Kg = 1 - Kr - Kb, in ten-thousandths.
constexpr int64_t kR = 2126, kG = 7152, kB = 722, kWhole = 10000;

// An exact value num / den, and whether `code` is within half a step of it.
bool Nearest(int code, int64_t num, int64_t den) { return std::llabs(2 * (code * den - num)) <= den; }

struct Picture {
  int width, height;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[3 * (size_t(y) * width + x)]; }
};

// The converted planes, with padded rows as an encoder lays them out.
struct Planes {
  static constexpr int kPadding = 24;
  static constexpr uint8_t kUntouched = 0xA5;
  int width, height;
  std::vector<uint8_t> y, cb, cr;
  ptrdiff_t y_stride, chroma_stride;

  explicit Planes(const Picture& p)
      : width(p.width), height(p.height), y_stride(p.width + kPadding), chroma_stride(p.width / 2 + kPadding) {
    y.assign(size_t(y_stride) * height, kUntouched);
    cb.assign(size_t(chroma_stride) * height / 2, kUntouched);
    cr.assign(size_t(chroma_stride) * height / 2, kUntouched);
    RgbToYuv420(p.rgb, FrameSize{p.width, p.height},
                Yuv420Planes{y.data(), cb.data(), cr.data(), y_stride, chroma_stride});
  }
};

// Every sample against the formula; the first wrong one is reported.
std::string FirstWrongSample(const Picture& p) {
  const Planes planes(p);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* c = p.At(x, y);
      // Y' = 16 + 219/255 (Kr R + Kg G + Kb B)
      const int64_t den = 255 * kWhole;
      const int64_t num = 16 * den + 219 * (kR * c[0] + kG * c[1] + kB * c[2]);
      const int code = planes.y[size_t(y) * planes.y_stride + x];
      if (!Nearest(code, num, den))
        return "Y' at " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(code) + ", not " +
               std::to_string(double(num) / double(den));
    }
    for (int x = p.width; x < planes.y_stride; ++x)
      if (planes.y[size_t(y) * planes.y_stride + x] != Planes::kUntouched)
        return "Y' padding written, row " + std::to_string(y);
  }
  for (int cy = 0; cy < p.height / 2; ++cy) {
    for (int cx = 0; cx < p.width / 2; ++cx) {
      // Centre-sited: the mean of B - Y' and R - Y' over the square's four
      // pixels, scaled by 224/255 and 1 / (2 (1 - Kb)), 1 / (2 (1 - Kr)).
      int64_t b_sum = 0, r_sum = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint8_t* c = p.At(2 * cx + dx, 2 * cy + dy);
          b_sum += -kR * c[0] - kG * c[1] + (kWhole - kB) * c[2];
          r_sum += (kWhole - kR) * c[0] - kG * c[1] - kB * c[2];
        }
      const int64_t b_den = 4 * 255 * 2 * (kWhole - kB), r_den = 4 * 255 * 2 * (kWhole - kR);
      const size_t at = size_t(cy) * planes.chroma_stride + cx;
      const std::string where = " at " + std::to_string(cx) + "," + std::to_string(cy);
      if (!Nearest(planes.cb[at], 128 * b_den + 224 * b_sum, b_den))
        return "Cb" + where + " is " + std::to_string(planes.cb[at]) + ", not " +
               std::to_string(double(128 * b_den + 224 * b_sum) / double(b_den));
      if (!Nearest(planes.cr[at], 128 * r_den + 224 * r_sum, r_den))
        return "Cr" + where + " is " + std::to_string(planes.cr[at]) + ", not " +
               std::to_string(double(128 * r_den + 224 * r_sum) / double(r_den));
    }
    for (int cx = p.width / 2; cx < planes.chroma_stride; ++cx) {
      const size_t at = size_t(cy) * planes.chroma_stride + cx;
      if (planes.cb[at] != Planes::kUntouched || planes.cr[at] != Planes::kUntouched)
        return "chroma padding written, row " + std::to_string(cy);
    }
  }
  return "";
}

Picture Filled(int width, int height, const std::vector<uint8_t>& colour) {
  Picture p{width, height, {}};
  for (int i = 0; i < width * height; ++i) p.rgb.insert(p.rgb.end(), colour.begin(), colour.end());
  return p;
}

void Put(Picture& p, int x, int y, const std::vector<uint8_t>& colour) {
  std::copy(colour.begin(), colour.end(), p.rgb.begin() + 3 * (ptrdiff_t(y) * p.width + x));
}

// Colours at the ends of the range, and every grey level, give the codes
// BT.709 publishes and keep within 16-235 and 16-240 without clipping.
TEST(RgbToYuv420Test, PrimariesAndTheEndsOfTheRange) {
  struct Case {
    std::vector<uint8_t> rgb;
    int y, cb, cr;
  };
  for (const Case& c :
       {Case{{0, 0, 0}, 16, 128, 128}, Case{{255, 255, 255}, 235, 128, 128}, Case{{255, 0, 0}, 63, 102, 240},
        Case{{0, 255, 0}, 173, 42, 26}, Case{{0, 0, 255}, 32, 240, 118}, Case{{255, 255, 0}, 219, 16, 138},
        Case{{0, 255, 255}, 188, 154, 16}, Case{{255, 0, 255}, 78, 214, 230}}) {
    const Planes planes(Filled(4, 2, c.rgb));
    const std::string colour =
        std::to_string(c.rgb[0]) + "," + std::to_string(c.rgb[1]) + "," + std::to_string(c.rgb[2]);
    EXPECT_EQ(planes.y[size_t(planes.y_stride) + 1], c.y) << colour;
    EXPECT_EQ(planes.cb[1], c.cb) << colour;
    EXPECT_EQ(planes.cr[1], c.cr) << colour;
  }
  Picture greys{512, 2, {}};
  for (int i = 0; i < 1024; ++i) greys.rgb.insert(greys.rgb.end(), 3, uint8_t(i / 2 % 256));
  EXPECT_EQ(FirstWrongSample(greys), "");
}

// One bright pixel in each place of a 2x2 square moves only that square's
// chroma, by a quarter of the pixel's own: a sample taken from one corner, or
// from squares shifted by a pixel, shows here.
TEST(RgbToYuv420Test, EachChromaSampleIsTheMeanOfItsOwnSquare) {
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      Picture p = Filled(8, 6, {0, 0, 0});
      Put(p, 2 + dx, 2 + dy, {0, 0, 255});
      const Planes planes(p);
      for (int cy = 0; cy < 3; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
          const bool lit = cx == 1 && cy == 1;
          const size_t at = size_t(cy) * planes.chroma_stride + cx;
          // Blue alone is Cb 240, Cr 117.73 over a square; a quarter of
          // that from 128 is 156 and 125.43.
          EXPECT_EQ(planes.cb[at], lit ? 156 : 128) << dx << "," << dy << " sample " << cx << "," << cy;
          EXPECT_EQ(planes.cr[at], lit ? 125 : 128) << dx << "," << dy << " sample " << cx << "," << cy;
        }
      EXPECT_EQ(FirstWrongSample(p), "") << dx << "," << dy;
    }
}

// Every value of every channel in every place of a square, at random.
TEST(RgbToYuv420Test, NoiseFollowsTheFormulaEverywhere) {
  std::mt19937 random(1234);
  Picture p{254, 126, std::vector<uint8_t>(254 * 126 * 3)};
  for (uint8_t& value : p.rgb) value = uint8_t(random());
  EXPECT_EQ(FirstWrongSample(p), "");
}

// A picture with sharp edges, every index used and colours from black to
// white, as the CRT look and the blending get it.
IndexedImage Stripes(int width, int height) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels[size_t(y) * width + x] = uint8_t((x / 3 + 16 * (y / 2)) % 256);
  for (int i = 0; i < 256; ++i) image.palette[i] = {uint8_t(i), uint8_t(i * 37 % 256), uint8_t(255 - i)};
  image.palette[1] = {255, 255, 255};
  return image;
}

// The CRT look's soft scan-line edges and gaps, at the default size and at
// the smallest, where rows of the raster are mixed.
TEST(RgbToYuv420Test, CrtLookFrames) {
  for (const auto& [source, scale] :
       {std::pair{Stripes(320, 200), 5}, std::pair{Stripes(320, 200), 1}, std::pair{Stripes(720, 400), 1}}) {
    const FrameSize size = FrameSizeForScale(scale);
    std::vector<uint32_t> pixels(size_t(size.width) * size.height);
    CrtRenderer crt;
    crt.Draw(source, Rect{0, 0, size.width, size.height}, pixels.data(), size.width);
    Picture p{size.width, size.height, {}};
    for (uint32_t pixel : pixels)
      p.rgb.insert(p.rgb.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    EXPECT_EQ(FirstWrongSample(p), "") << source.width << " at " << scale;
  }
}

// Blended frames: refreshes of noise mixed into 60 frames a second.
TEST(RgbToYuv420Test, BlendedFrames) {
  constexpr int kWidth = 64, kHeight = 48;
  std::mt19937 random(99);
  std::vector<Picture> frames;
  FrameRateConverter converter(60, 420, true, [&](const std::vector<uint8_t>& rgb) {
    frames.push_back(Picture{kWidth, kHeight, rgb});
    return std::string();
  });
  for (int i = 0; i < 8; ++i) {
    std::vector<uint8_t> refresh(kWidth * kHeight * 3);
    for (uint8_t& value : refresh) value = uint8_t(random());
    ASSERT_EQ(converter.Add(refresh, 6), "");
  }
  ASSERT_EQ(converter.Finish(), "");
  ASSERT_EQ(frames.size(), 7u);
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(FirstWrongSample(frames[i]), "") << "frame " << i;
}

}  // namespace
}  // namespace hosts
