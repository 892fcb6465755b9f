#pragma once

#include <vector>

namespace picture {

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

  Point apply(Point p) const { return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy}; }
  // The transform that applies this one first and then `next`.
  Affine then(const Affine& next) const;

  static Affine translation(double x, double y) { return {1, 0, x, 0, 1, y}; }
  static Affine rotation(double radians, Point centre);
};

Shape transformed(const Shape& shape, const Affine& transform);
bool contains(const Shape& shape, Point p);

}  // namespace picture
