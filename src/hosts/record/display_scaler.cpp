#include "hosts/record/display_scaler.h"

#include <algorithm>
#include <cstring>

namespace hosts {

namespace {
// Source coordinate under the centre of output pixel i of n.
std::vector<int> SourceIndices(int source_length, int output_length) {
  std::vector<int> map(static_cast<size_t>(output_length));
  for (int i = 0; i < output_length; ++i) map[i] = int((int64_t(2 * i + 1) * source_length) / (2 * int64_t(output_length)));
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

std::vector<uint8_t> ToRgb24(const IndexedImage& image) {
  std::vector<uint8_t> rgb(image.pixels.size() * 3);
  uint8_t* out = rgb.data();
  for (uint8_t index : image.pixels) {
    const Rgb8& colour = image.palette[index];
    *out++ = colour[0];
    *out++ = colour[1];
    *out++ = colour[2];
  }
  return rgb;
}

std::vector<uint8_t> ScaleToRgb24(const IndexedImage& source, FrameSize size) {
  const size_t stride = size_t(size.width) * 3;
  std::vector<uint8_t> rgb(stride * size.height);
  const std::vector<int> columns = SourceIndices(source.width, size.width);
  const std::vector<int> rows = SourceIndices(source.height, size.height);
  for (int y = 0; y < size.height; ++y) {
    uint8_t* line = &rgb[stride * y];
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(line, line - stride, stride);
      continue;
    }
    const uint8_t* from = &source.pixels[size_t(rows[y]) * source.width];
    for (int x = 0; x < size.width; ++x) {
      const Rgb8& colour = source.palette[from[columns[x]]];
      std::memcpy(line + 3 * x, colour.data(), 3);
    }
  }
  return rgb;
}

bool SameColours(const IndexedImage& a, const IndexedImage& b) {
  if (a.width != b.width || a.height != b.height) return false;
  return std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(),
                    [&](uint8_t i, uint8_t j) { return a.palette[i] == b.palette[j]; });
}

}  // namespace hosts
