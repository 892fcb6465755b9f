#include "edge_distance.h"

#include <cmath>

namespace picture {

EdgeInfo edgeInfo(const SupersampledMask& mask, int x, int y, double reach) {
  constexpr int f = SupersampledMask::factor;
  const double cx = (x + 0.5) * f;
  const double cy = (y + 0.5) * f;
  const bool inside = mask.coverage(x, y) >= 0.5;
  const int radius = static_cast<int>(std::ceil(reach * f)) + f;

  double best = radius * radius * 4.0;
  double bestDx = 0;
  double bestDy = 0;
  for (int sy = y * f + f / 2 - radius; sy <= y * f + f / 2 + radius; ++sy) {
    for (int sx = x * f + f / 2 - radius; sx <= x * f + f / 2 + radius; ++sx) {
      if (mask.sample(sx, sy) == inside) continue;
      const double dx = sx + 0.5 - cx;
      const double dy = sy + 0.5 - cy;
      const double d2 = dx * dx + dy * dy;
      if (d2 < best) {
        best = d2;
        bestDx = dx;
        bestDy = dy;
      }
    }
  }
  const double distance = std::sqrt(best);
  if (distance == 0 || distance / f >= reach) return {inside ? reach : 0.0, 0.0, 0.0};
  // Inside, the nearest outside sample lies outwards; outside, the nearest inside sample lies inwards.
  const double sign = inside ? 1.0 : -1.0;
  return {inside ? distance / f : 0.0, sign * bestDx / distance, sign * bestDy / distance};
}

}  // namespace picture
