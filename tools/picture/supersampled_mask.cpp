#include "supersampled_mask.h"

#include <algorithm>
#include <cmath>

namespace picture {

SupersampledMask::SupersampledMask(int pixelWidth, int pixelHeight)
    : width_(pixelWidth * factor),
      height_(pixelHeight * factor),
      samples_(static_cast<std::size_t>(width_) * height_, 0) {}

void SupersampledMask::fill(const Shape& shape) {
  double minX = width_, minY = height_, maxX = 0, maxY = 0;
  for (const Polygon& polygon : shape.solids) {
    for (Point p : polygon) {
      minX = std::min(minX, p.x * factor);
      minY = std::min(minY, p.y * factor);
      maxX = std::max(maxX, p.x * factor);
      maxY = std::max(maxY, p.y * factor);
    }
  }
  const int left = std::max(0, static_cast<int>(std::floor(minX)));
  const int top = std::max(0, static_cast<int>(std::floor(minY)));
  const int right = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
  const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
  for (int sy = top; sy <= bottom; ++sy) {
    for (int sx = left; sx <= right; ++sx) {
      const Point centre{(sx + 0.5) / factor, (sy + 0.5) / factor};
      if (contains(shape, centre)) samples_[static_cast<std::size_t>(sy) * width_ + sx] = 1;
    }
  }
}

bool SupersampledMask::sample(int sx, int sy) const {
  if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return false;
  return samples_[static_cast<std::size_t>(sy) * width_ + sx] != 0;
}

double SupersampledMask::coverage(int x, int y) const {
  int set = 0;
  for (int dy = 0; dy < factor; ++dy)
    for (int dx = 0; dx < factor; ++dx) set += sample(x * factor + dx, y * factor + dy) ? 1 : 0;
  return static_cast<double>(set) / (factor * factor);
}

}  // namespace picture
