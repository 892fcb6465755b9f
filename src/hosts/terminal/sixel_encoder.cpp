/*
 * Writes a picture as one sixel string: the size, a colour register for each palette index in use,
 * then bands of six rows from the top down. Within a band each colour gets its own pass from the
 * left edge, and the passes add up because a pass leaves other colours' pixels alone. The pixels
 * must be width times height indices, row after row.
 */
#include "hosts/terminal/sixel_encoder.h"

#include <algorithm>
#include <array>

namespace hosts {

namespace {
constexpr int kBandRows = 6;

// Scales 0-255 to percent, rounded to nearest: 127 gives 12827 / 255 = 50, where plain division
// would give 49.
int Percent(uint8_t v) { return (v * 100 + 127) / 255; }

void AppendRun(std::string& out, int count, char sixel) {
  // A repeat such as !4~ takes three characters, so it saves nothing for runs of three or fewer.
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(size_t(count), sixel);
  }
}
}  // namespace

void AppendSixel(const IndexedImage& image, std::string& out) {
  const int width = image.width, height = image.height;
  // P2 = 1: pixels left at 0 keep what is under them.
  out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);

  std::array<bool, 256> used{};
  for (uint8_t index : image.pixels) used[index] = true;
  for (int i = 0; i < 256; ++i) {
    if (!used[size_t(i)]) continue;
    const Rgb8& c = image.palette[size_t(i)];
    out += '#' + std::to_string(i) + ";2;" + std::to_string(Percent(c[0])) + ';' + std::to_string(Percent(c[1])) + ';' +
           std::to_string(Percent(c[2]));
  }

  std::array<int, 256> first{}, last{};
  for (int band = 0; band * kBandRows < height; ++band) {
    const int top = band * kBandRows;
    const int rows = std::min(kBandRows, height - top);
    // An impossible span, from width to -1, marks a colour as absent from the band until a pixel
    // narrows it.
    first.fill(width);
    last.fill(-1);
    for (int y = top; y < top + rows; ++y) {
      const uint8_t* row = &image.pixels[size_t(y) * size_t(width)];
      for (int x = 0; x < width; ++x) {
        first[row[x]] = std::min(first[row[x]], x);
        last[row[x]] = std::max(last[row[x]], x);
      }
    }
    bool first_colour = true;
    for (int colour = 0; colour < 256; ++colour) {
      if (last[size_t(colour)] < 0) continue;
      if (!first_colour) out += '$';  // back to the band's first column
      first_colour = false;
      out += '#' + std::to_string(colour);
      // '?' is the sixel with no rows set, so this only moves right to the colour's first column.
      if (first[size_t(colour)] > 0) AppendRun(out, first[size_t(colour)], '?');
      // No sixel is 0, so the first column always starts a new run, and the zero length keeps an
      // empty one from being written.
      char run_sixel = 0;
      int run_length = 0;
      for (int x = first[size_t(colour)]; x <= last[size_t(colour)]; ++x) {
        int bits = 0;
        for (int r = 0; r < rows; ++r)
          if (image.pixels[size_t(top + r) * size_t(width) + size_t(x)] == colour) bits |= 1 << r;
        // Bit 0 is the top row: a colour in rows 0 and 2 gives bits 5 and the character 'D'.
        const char sixel = char('?' + bits);
        if (sixel == run_sixel) {
          ++run_length;
        } else {
          if (run_length > 0) AppendRun(out, run_length, run_sixel);
          run_sixel = sixel;
          run_length = 1;
        }
      }
      AppendRun(out, run_length, run_sixel);
    }
    if (top + rows < height) out += '-';  // next band
  }
  out += "\x1b\\";
}

}  // namespace hosts
