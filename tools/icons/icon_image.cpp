#include "icon_image.h"

#include <cstdint>

namespace icons {

namespace {

// The letter and its shadow span columns 15-54 and rows 5-41.
constexpr int kLetterLeft = 13;
constexpr int kLetterTop = 0;
constexpr int kLetterSide = 44;

// The V and the O touch, so a straight cut through the slanted gap between
// them, from (58, 0) to (38, 44) in picture pixels, separates the two:
// a pixel stays when 44x + 20y < 2552.
bool LeftOfCut(int x, int y) { return 44 * x + 20 * y < 2552; }

uint8_t Widen(uint8_t stored) {
  const int dac = stored >> 2;  // the file holds 4 times the 6-bit value
  return uint8_t(dac << 2 | dac >> 4);
}

// The length of [a0, a1) within [b0, b1).
int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  const int64_t low = a0 > b0 ? a0 : b0;
  const int64_t high = a1 < b1 ? a1 : b1;
  return high > low ? high - low : 0;
}

uint8_t RoundedQuotient(int64_t numerator, int64_t denominator) {
  return uint8_t((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

RgbaImage CutOutLogoLetter(const IndexedImage& picture) {
  RgbaImage letter;
  letter.width = kLetterSide;
  letter.height = kLetterSide;
  letter.pixels.resize(size_t(kLetterSide) * kLetterSide, Rgba{0, 0, 0, 0});
  for (int row = 0; row < kLetterSide; ++row) {
    for (int column = 0; column < kLetterSide; ++column) {
      const int x = kLetterLeft + column;
      const int y = kLetterTop + row;
      if (x >= picture.width || y >= picture.height || !LeftOfCut(x, y)) continue;
      const uint8_t index = picture.pixels[size_t(y) * picture.width + x];
      if (index == 0) continue;
      const Rgb colour = picture.palette[index];
      letter.pixels[size_t(row) * kLetterSide + column] = {Widen(colour.r), Widen(colour.g), Widen(colour.b), 255};
    }
  }
  return letter;
}

RgbaImage BoxFilter(const RgbaImage& square, int size) {
  // Measured in units of 1/size of a source pixel, i.e. 1/side of an icon
  // pixel: source pixel i spans [i*size, (i+1)*size), icon pixel j spans
  // [j*side, (j+1)*side).
  const int side = square.width;
  RgbaImage icon;
  icon.width = size;
  icon.height = size;
  icon.pixels.resize(size_t(size) * size);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      int64_t alpha = 0, red = 0, green = 0, blue = 0;
      for (int y = int(int64_t(j) * side / size); y < side && int64_t(y) * size < int64_t(j + 1) * side; ++y) {
        const int64_t height =
            Overlap(int64_t(y) * size, int64_t(y + 1) * size, int64_t(j) * side, int64_t(j + 1) * side);
        for (int x = int(int64_t(i) * side / size); x < side && int64_t(x) * size < int64_t(i + 1) * side; ++x) {
          const int64_t width =
              Overlap(int64_t(x) * size, int64_t(x + 1) * size, int64_t(i) * side, int64_t(i + 1) * side);
          const Rgba& p = square.pixels[size_t(y) * side + x];
          const int64_t weight = width * height * p.a;
          alpha += weight;
          red += weight * p.r;
          green += weight * p.g;
          blue += weight * p.b;
        }
      }
      Rgba& out = icon.pixels[size_t(j) * size + i];
      const int64_t area = int64_t(side) * side;
      out.a = RoundedQuotient(alpha, area);
      if (out.a == 0) {
        out = {0, 0, 0, 0};
      } else {
        out.r = RoundedQuotient(red, alpha);
        out.g = RoundedQuotient(green, alpha);
        out.b = RoundedQuotient(blue, alpha);
      }
    }
  }
  return icon;
}

}  // namespace icons
