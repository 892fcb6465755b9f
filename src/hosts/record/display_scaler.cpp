/*
 * Scales palette images by nearest neighbour to indexed pixels, packed RGB or limited-range YUV
 * 4:2:0, and compares two images by colour. The three scalers take their source coordinates from
 * the same mapping, worked out once per axis, and copy the output row above when it came from the
 * same source row. RgbToYuv420 applies the same colour formulas to an image that is already RGB
 * and of its final size.
 */
#include "hosts/record/display_scaler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace hosts {

namespace {
// Source coordinate under the centre of output pixel i of n.
std::vector<int> SourceIndices(int source_length, int output_length) {
  std::vector<int> map(static_cast<size_t>(output_length));
  // The centre of pixel i lies at (2i + 1) / 2n of the length. Two source pixels over five give 0,
  // 0, 1, 1, 1. As 2i + 1 stays below 2n, the index never reaches source_length, and indices never
  // fall, so repeated rows are neighbours.
  for (int i = 0; i < output_length; ++i)
    map[i] = int((int64_t(2 * i + 1) * source_length) / (2 * int64_t(output_length)));
  return map;
}
}  // namespace

IndexedImage ScaleNearest(const IndexedImage& source, FrameSize size) {
  IndexedImage out;
  out.width = size.width;
  out.height = size.height;
  out.palette = source.palette;
  out.palette_size = source.palette_size;
  out.pixels.resize(size_t(size.width) * size.height);
  const std::vector<int> columns = SourceIndices(source.width, size.width);
  const std::vector<int> rows = SourceIndices(source.height, size.height);
  for (int y = 0; y < size.height; ++y) {
    uint8_t* line = &out.pixels[size_t(y) * size.width];
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(line, line - size.width, size_t(size.width));
      continue;
    }
    const uint8_t* from = &source.pixels[size_t(rows[y]) * source.width];
    for (int x = 0; x < size.width; ++x) line[x] = from[columns[x]];
  }
  return out;
}

void ScaleToRgb24(const IndexedImage& source, FrameSize size, uint8_t* out, ptrdiff_t stride) {
  const size_t row_bytes = size_t(size.width) * 3;
  const std::vector<int> columns = SourceIndices(source.width, size.width);
  const std::vector<int> rows = SourceIndices(source.height, size.height);
  for (int y = 0; y < size.height; ++y) {
    // The stride may exceed row_bytes; the padding between rows is not written.
    uint8_t* line = out + stride * y;
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(line, line - stride, row_bytes);
      continue;
    }
    const uint8_t* from = &source.pixels[size_t(rows[y]) * source.width];
    for (int x = 0; x < size.width; ++x) {
      const Rgb8& colour = source.palette[from[columns[x]]];
      std::memcpy(line + 3 * x, colour.data(), 3);
    }
  }
}

namespace {
// BT.709 weights, and the limited range's 219 luma and 224 chroma steps.
constexpr double kKr = 0.2126, kKb = 0.0722, kKg = 1 - kKr - kKb;
// Chroma is kept in 1/2^14 steps so that four samples sum without loss.
constexpr int kChromaBits = 14;

// One entry per palette index, so a pixel costs a lookup rather than a conversion. Luma is final
// here; chroma stays in fixed point because it is rounded only after averaging.
struct YuvTables {
  std::array<uint8_t, 256> y;
  std::array<int32_t, 256> cb, cr;
};

// Converts all 256 entries whatever palette_size says, so every possible pixel byte has one. White
// gives luma 16 + 219 = 235, black 16, and any grey has both chromas at 128.
YuvTables TablesFor(const IndexedImage& source) {
  YuvTables t{};
  for (size_t i = 0; i < 256; ++i) {
    const double r = source.palette[i][0], g = source.palette[i][1], b = source.palette[i][2];
    const double luma = kKr * r + kKg * g + kKb * b;
    t.y[i] = uint8_t(std::lround(16 + 219.0 / 255.0 * luma));
    // The divisor brings the colour difference to at most 127.5 either way. Pure blue has luma
    // 18.4, so (255 - 18.4) / 1.8556 = 127.5, and cb becomes 128 + 112 = 240.
    const double cb = 128 + 224.0 / 255.0 * (b - luma) / (2 * (1 - kKb));
    const double cr = 128 + 224.0 / 255.0 * (r - luma) / (2 * (1 - kKr));
    t.cb[i] = int32_t(std::lround(std::ldexp(cb, kChromaBits)));
    t.cr[i] = int32_t(std::lround(std::ldexp(cr, kChromaBits)));
  }
  return t;
}

// Shifts out the 14 fraction bits and two more for the division by four, after adding half for
// rounding. Four samples of 128 sum to 8388608, which gives 128 again; even four of 240 fit in 32
// bits.
uint8_t MeanOfFour(int32_t sum) { return uint8_t((sum + (1 << (kChromaBits + 1))) >> (kChromaBits + 2)); }
}  // namespace

void ScaleToYuv420(const IndexedImage& source, FrameSize size, const Yuv420Planes& planes) {
  const YuvTables t = TablesFor(source);
  const std::vector<int> columns = SourceIndices(source.width, size.width);
  const std::vector<int> rows = SourceIndices(source.height, size.height);
  for (int y = 0; y < size.height; ++y) {
    uint8_t* line = planes.y + planes.y_stride * y;
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(line, line - planes.y_stride, size_t(size.width));
      continue;
    }
    const uint8_t* from = &source.pixels[size_t(rows[y]) * source.width];
    for (int x = 0; x < size.width; ++x) line[x] = t.y[from[columns[x]]];
  }
  // Halves round down: at an odd width or height the last column or row has luma but no chroma
  // sample of its own.
  const int chroma_width = size.width / 2;
  for (int cy = 0; cy < size.height / 2; ++cy) {
    uint8_t* cb = planes.cb + planes.chroma_stride * cy;
    uint8_t* cr = planes.cr + planes.chroma_stride * cy;
    const int top = rows[2 * cy], bottom = rows[2 * cy + 1];
    // A chroma row depends on two source rows, so both must match the pair before. Two rows scaled
    // to eight map to 0, 0, 0, 0, 1, 1, 1, 1: chroma rows 1 and 3 are copies.
    if (cy > 0 && top == rows[2 * cy - 2] && bottom == rows[2 * cy - 1]) {
      std::memcpy(cb, cb - planes.chroma_stride, size_t(chroma_width));
      std::memcpy(cr, cr - planes.chroma_stride, size_t(chroma_width));
      continue;
    }
    const uint8_t* a = &source.pixels[size_t(top) * source.width];
    const uint8_t* b = &source.pixels[size_t(bottom) * source.width];
    for (int cx = 0; cx < chroma_width; ++cx) {
      // Averages the four output pixels of the block, not four distinct source pixels: when
      // enlarging, one source pixel may count up to four times.
      const int left = columns[2 * cx], right = columns[2 * cx + 1];
      const uint8_t p = a[left], q = a[right], r = b[left], s = b[right];
      cb[cx] = MeanOfFour(t.cb[p] + t.cb[q] + t.cb[r] + t.cb[s]);
      cr[cx] = MeanOfFour(t.cr[p] + t.cr[q] + t.cr[r] + t.cr[s]);
    }
  }
}

// Expects rows packed without padding, three bytes a pixel. Luma is computed per pixel, since
// there is no palette to tabulate.
void RgbToYuv420(const std::vector<uint8_t>& rgb, FrameSize size, const Yuv420Planes& planes) {
  const auto luma = [](const uint8_t* p) { return kKr * p[0] + kKg * p[1] + kKb * p[2]; };
  for (int y = 0; y < size.height; ++y) {
    const uint8_t* from = &rgb[size_t(y) * size.width * 3];
    uint8_t* line = planes.y + planes.y_stride * y;
    for (int x = 0; x < size.width; ++x) line[x] = uint8_t(std::lround(16 + 219.0 / 255.0 * luma(from + 3 * x)));
  }
  for (int cy = 0; cy < size.height / 2; ++cy) {
    uint8_t* cb = planes.cb + planes.chroma_stride * cy;
    uint8_t* cr = planes.cr + planes.chroma_stride * cy;
    const uint8_t* top = &rgb[size_t(2 * cy) * size.width * 3];
    const uint8_t* bottom = top + size_t(size.width) * 3;
    for (int cx = 0; cx < size.width / 2; ++cx) {
      // The differences are summed unrounded, then scaled and divided by four, so each chroma
      // value is rounded just once.
      double b_sum = 0, r_sum = 0;
      for (const uint8_t* p : {top + 6 * cx, top + 6 * cx + 3, bottom + 6 * cx, bottom + 6 * cx + 3}) {
        const double l = luma(p);
        b_sum += (p[2] - l) / (2 * (1 - kKb));
        r_sum += (p[0] - l) / (2 * (1 - kKr));
      }
      cb[cx] = uint8_t(std::lround(128 + 224.0 / 255.0 * b_sum / 4));
      cr[cx] = uint8_t(std::lround(128 + 224.0 / 255.0 * r_sum / 4));
    }
  }
}

// Compares what the indices look up, so images with differently ordered palettes can be equal, and
// equal indices can differ.
bool SameColours(const IndexedImage& a, const IndexedImage& b) {
  if (a.width != b.width || a.height != b.height) return false;
  return std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(),
                    [&](uint8_t i, uint8_t j) { return a.palette[i] == b.palette[j]; });
}

}  // namespace hosts
