/*
 * Rasterises shapes given in pixel coordinates into a finer grid with one byte per sample. Fill
 * only ever sets samples, so successive shapes add up to a union and a hole cuts nothing but its
 * own shape.
 */
#include "supersampled_mask.h"

#include <algorithm>
#include <cmath>

namespace artwork {

SupersampledMask::SupersampledMask(int pixel_width, int pixel_height)
    : width_(pixel_width * kFactor),
      height_(pixel_height * kFactor),
      samples_(static_cast<std::size_t>(width_) * height_, 0) {}

void SupersampledMask::Fill(const Shape& shape) {
  // The bounds start inverted, so a shape without solids leaves left beyond right and the loops do
  // not run.
  double min_x = width_, min_y = height_, max_x = 0, max_y = 0;
  for (const Polygon& polygon : shape.solids) {
    for (Point p : polygon) {
      min_x = std::min(min_x, p.x * kFactor);
      min_y = std::min(min_y, p.y * kFactor);
      max_x = std::max(max_x, p.x * kFactor);
      max_y = std::max(max_y, p.y * kFactor);
    }
  }
  // Clipping lets shapes hang over the canvas edge without writing outside samples_.
  const int left = std::max(0, static_cast<int>(std::floor(min_x)));
  const int top = std::max(0, static_cast<int>(std::floor(min_y)));
  const int right = std::min(width_ - 1, static_cast<int>(std::ceil(max_x)));
  const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(max_y)));
  for (int sy = top; sy <= bottom; ++sy) {
    for (int sx = left; sx <= right; ++sx) {
      const Point centre{(sx + 0.5) / kFactor, (sy + 0.5) / kFactor};
      if (Contains(shape, centre)) samples_[static_cast<std::size_t>(sy) * width_ + sx] = 1;
    }
  }
}

// NearestEdge relies on the bounds test, as its search square can pass the canvas edges.
bool SupersampledMask::Sample(int sx, int sy) const {
  if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return false;
  return samples_[static_cast<std::size_t>(sy) * width_ + sx] != 0;
}

// Eight of the 16 samples give 0.5, the least that NearestEdge counts as inside.
double SupersampledMask::Coverage(int x, int y) const {
  int set = 0;
  for (int dy = 0; dy < kFactor; ++dy)
    for (int dx = 0; dx < kFactor; ++dx) set += Sample(x * kFactor + dx, y * kFactor + dy) ? 1 : 0;
  return static_cast<double>(set) / (kFactor * kFactor);
}

}  // namespace artwork
