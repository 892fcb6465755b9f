#pragma once

#include <utility>
#include <vector>

namespace artwork {

// A piecewise linear shade profile: (position 0..1, ramp level) pairs in ascending position.
class LevelCurve {
 public:
  explicit LevelCurve(std::vector<std::pair<double, double>> points) : points_(std::move(points)) {}

  double At(double position) const;

 private:
  std::vector<std::pair<double, double>> points_;
};

}  // namespace artwork
