#pragma once

#include <vector>

namespace artwork {

struct Point {
  double x;
  double y;
};

using Polygon = std::vector<Point>;

// A filled figure: the union of its solids with its holes cut out.
struct Shape {
  std::vector<Polygon> solids;
  std::vector<Polygon> holes;
};

// x' = xx*x + xy*y + dx, y' = yx*x + yy*y + dy
struct Affine {
  double xx, xy, dx;
  double yx, yy, dy;

  Point Apply(Point p) const { return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy}; }
  // The transform that applies this one first and then `next`.
  Affine Then(const Affine& next) const;

  static Affine Translation(double x, double y) { return {1, 0, x, 0, 1, y}; }
  static Affine Rotation(double radians, Point centre);
};

Shape Transformed(const Shape& shape, const Affine& transform);
bool Contains(const Shape& shape, Point p);

}  // namespace artwork
