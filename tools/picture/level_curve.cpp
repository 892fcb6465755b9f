/*
 * Interpolates linearly between neighbouring points and holds the end values beyond them; the list
 * must hold at least one point.
 */
#include "level_curve.h"

namespace artwork {

double LevelCurve::At(double position) const {
  if (position <= points_.front().first) return points_.front().second;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const auto [x0, y0] = points_[i - 1];
    const auto [x1, y1] = points_[i];
    if (position <= x1) return y0 + (y1 - y0) * (position - x0) / (x1 - x0);
  }
  return points_.back().second;
}

}  // namespace artwork
