/*
 * Finds a pixel's depth and facing by scanning a square of samples around its centre for the
 * nearest one in the opposite state, then converting that distance from samples to pixels.
 */
#include "edge_distance.h"

#include <cmath>

namespace artwork {

EdgeInfo NearestEdge(const SupersampledMask& mask, int x, int y, double reach) {
  constexpr int kF = SupersampledMask::kFactor;
  const double cx = (x + 0.5) * kF;
  const double cy = (y + 0.5) * kF;
  const bool inside = mask.Coverage(x, y) >= 0.5;
  // The extra kF samples carry the search past reach: reach 2 gives 8 + 4 = 12 samples.
  const int radius = static_cast<int>(std::ceil(reach * kF)) + kF;

  // Larger than any squared distance in the square, so if no opposite sample turns up, the result
  // counts as beyond reach.
  double best = radius * radius * 4.0;
  double best_dx = 0;
  double best_dy = 0;
  for (int sy = y * kF + kF / 2 - radius; sy <= y * kF + kF / 2 + radius; ++sy) {
    for (int sx = x * kF + kF / 2 - radius; sx <= x * kF + kF / 2 + radius; ++sx) {
      if (mask.Sample(sx, sy) == inside) continue;
      const double dx = sx + 0.5 - cx;
      const double dy = sy + 0.5 - cy;
      const double d2 = dx * dx + dy * dy;
      if (d2 < best) {
        best = d2;
        best_dx = dx;
        best_dy = dy;
      }
    }
  }
  const double distance = std::sqrt(best);
  if (distance == 0 || distance / kF >= reach) return {inside ? reach : 0.0, 0.0, 0.0};
  // Inside, the nearest outside sample lies outwards; outside, the nearest inside sample lies inwards.
  const double sign = inside ? 1.0 : -1.0;
  return {inside ? distance / kF : 0.0, sign * best_dx / distance, sign * best_dy / distance};
}

}  // namespace artwork
