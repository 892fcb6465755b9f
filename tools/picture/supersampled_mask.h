#pragma once

#include <cstdint>
#include <vector>

#include "geometry.h"

namespace picture {

// Canvas-sized coverage of filled shapes, sampled `factor` x `factor` times per pixel,
// so that lettering can be anti-aliased and bevelled from its true outline.
class SupersampledMask {
 public:
  static constexpr int factor = 4;

  SupersampledMask(int pixelWidth, int pixelHeight);

  void fill(const Shape& shape);

  // Samples outside the mask read as empty.
  bool sample(int sx, int sy) const;
  // Fraction of the pixel's samples that are set, 0..1.
  double coverage(int x, int y) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> samples_;
};

}  // namespace picture
