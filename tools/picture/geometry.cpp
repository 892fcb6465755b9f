/*
 * Composes affine maps, applies them to figures point by point, and tests whether a point lies in
 * a figure. A point belongs to a shape when at least one solid and no hole contains it, so
 * overlapping solids merge and a hole cuts through all of them.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace artwork {

// This is the matrix product next * this: moving by 10 and then doubling gives dx = 20, not 10.
Affine Affine::Then(const Affine& next) const {
  return {next.xx * xx + next.xy * yx, next.xx * xy + next.xy * yy, next.xx * dx + next.xy * dy + next.dx,
          next.yx * xx + next.yy * yx, next.yx * xy + next.yy * yy, next.yx * dx + next.yy * dy + next.dy};
}

Affine Affine::Rotation(double radians, Point centre) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // The offsets are the centre minus its rotated image, which keeps the centre fixed.
  return {c, -s, centre.x - c * centre.x + s * centre.y, s, c, centre.y - s * centre.x - c * centre.y};
}

Shape Transformed(const Shape& shape, const Affine& transform) {
  auto map = [&](const std::vector<Polygon>& polygons) {
    std::vector<Polygon> out;
    for (const Polygon& polygon : polygons) {
      Polygon mapped;
      std::transform(polygon.begin(), polygon.end(), std::back_inserter(mapped),
                     [&](Point p) { return transform.Apply(p); });
      out.push_back(std::move(mapped));
    }
    return out;
  };
  return {map(shape.solids), map(shape.holes)};
}

static bool Contains(const Polygon& polygon, Point p) {
  bool inside = false;
  // j trails i and starts at the last vertex, which closes the polygon.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i];
    const Point b = polygon[j];
    // Each edge crossed by a ray towards +x flips the state. Horizontal edges fail the first test,
    // so the division never sees b.y equal to a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool Contains(const Shape& shape, Point p) {
  auto hit = [&](const Polygon& polygon) { return Contains(polygon, p); };
  return std::any_of(shape.solids.begin(), shape.solids.end(), hit) &&
         std::none_of(shape.holes.begin(), shape.holes.end(), hit);
}

}  // namespace artwork
