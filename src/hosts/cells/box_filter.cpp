/*
 * Averages a paletted image down to a smaller one in two passes. The constructor works out, per
 * target column and per target row, which source pixels are covered and by how much. Apply first
 * reduces each source row across into row_sums_, then combines those rows downwards. Division
 * waits until the very end, so no precision is lost between the passes. row_sums_ is scratch space
 * kept between calls, so one filter cannot run two Apply calls at once.
 */
#include "hosts/cells/box_filter.h"

#include <algorithm>

namespace hosts {

// On a scale where a source pixel is target_length long and a target pixel
// source_length long, every edge is an integer.
std::vector<std::vector<BoxFilter::Share>> BoxFilter::Shares(int source_length, int target_length) {
  std::vector<std::vector<Share>> shares(static_cast<size_t>(target_length));
  for (int t = 0; t < target_length; ++t) {
    const int begin = t * source_length, end = begin + source_length;
    for (int s = begin / target_length; s * target_length < end; ++s) {
      // With 5 source pixels and 2 target pixels, target 0 spans 0 to 5 and gets weights 2, 2, 1;
      // target 1 spans 5 to 10 and gets 1, 2, 2. Pixel 2 is shared by both.
      const int overlap = std::min(end, (s + 1) * target_length) - std::max(begin, s * target_length);
      if (overlap > 0) shares[size_t(t)].push_back(Share{s, overlap});
    }
  }
  return shares;
}

BoxFilter::BoxFilter(int source_width, int source_height, int target_width, int target_height)
    : source_width_(source_width),
      source_height_(source_height),
      target_width_(target_width),
      target_height_(target_height),
      columns_(Shares(source_width, target_width)),
      rows_(Shares(source_height, target_height)),
      row_sums_(size_t(source_height) * size_t(target_width) * 3) {}

void BoxFilter::Apply(const IndexedImage& image, std::vector<Rgb8>& out) {
  for (int y = 0; y < source_height_; ++y) {
    const uint8_t* row = &image.pixels[size_t(y) * size_t(source_width_)];
    uint32_t* sums = &row_sums_[size_t(y) * size_t(target_width_) * 3];
    for (int t = 0; t < target_width_; ++t) {
      uint32_t r = 0, g = 0, b = 0;
      for (const Share& share : columns_[size_t(t)]) {
        const Rgb8& c = image.palette[row[share.source]];
        r += uint32_t(share.weight) * c[0];
        g += uint32_t(share.weight) * c[1];
        b += uint32_t(share.weight) * c[2];
      }
      sums[3 * t] = r, sums[3 * t + 1] = g, sums[3 * t + 2] = b;
    }
  }
  const uint64_t area = uint64_t(source_width_) * uint64_t(source_height_);
  out.resize(size_t(target_width_) * size_t(target_height_));
  for (int v = 0; v < target_height_; ++v) {
    for (int t = 0; t < target_width_; ++t) {
      uint64_t sum[3] = {0, 0, 0};
      for (const Share& share : rows_[size_t(v)]) {
        const uint32_t* s = &row_sums_[(size_t(share.source) * size_t(target_width_) + size_t(t)) * 3];
        for (int c = 0; c < 3; ++c) sum[c] += uint64_t(share.weight) * s[c];
      }
      Rgb8& pixel = out[size_t(v) * size_t(target_width_) + size_t(t)];
      // The weights over both passes sum to area, so the quotient stays within 255; adding half of
      // area rounds to nearest.
      for (int c = 0; c < 3; ++c) pixel[size_t(c)] = uint8_t((sum[c] + area / 2) / area);
    }
  }
}

}  // namespace hosts
