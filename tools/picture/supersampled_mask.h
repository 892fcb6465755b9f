#pragma once

#include <cstdint>
#include <vector>

#include "geometry.h"

namespace artwork {

// Canvas-sized coverage of filled shapes, sampled `factor` x `factor` times per pixel,
// so that lettering can be anti-aliased and bevelled from its true outline.
class SupersampledMask {
 public:
  static constexpr int kFactor = 4;

  SupersampledMask(int pixel_width, int pixel_height);

  void Fill(const Shape& shape);

  // Samples outside the mask read as empty.
  bool Sample(int sx, int sy) const;
  // Fraction of the pixel's samples that are set, 0..1.
  double Coverage(int x, int y) const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> samples_;
};

}  // namespace artwork
