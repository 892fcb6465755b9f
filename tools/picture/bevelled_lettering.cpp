#include "bevelled_lettering.h"

#include <algorithm>
#include <cmath>

#include "edge_distance.h"

namespace picture {

namespace {

// Unit vector towards the light, up and to the left.
constexpr double lightX = -0.5;
constexpr double lightY = -0.866;

bool touchesInk(const SupersampledMask& mask, int x, int y, int radius, double threshold) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius && mask.coverage(x + dx, y + dy) >= threshold) return true;
  return false;
}

double shadeLevel(const SupersampledMask& mask, int x, int y, double coverage, const BevelStyle& style) {
  const EdgeInfo edge = edgeInfo(mask, x, y, style.bevelWidth + 1);
  const double facing = edge.outwardX * lightX + edge.outwardY * lightY;
  const double onBevel = std::clamp(style.bevelWidth - edge.depth + 0.5, 0.0, 1.0);
  const double body = style.body.at((y + 0.5 - style.top) / style.height);
  const double lit = body + style.bevelStrength * facing * onBevel;
  return style.rimLevel + (lit - style.rimLevel) * coverage;
}

}  // namespace

void paintBevelled(Canvas& canvas, const Area& area, const SupersampledMask& mask, const BevelStyle& style) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const double coverage = mask.coverage(x, y);
      if (coverage > 0)
        canvas.at(x, y) = style.ramp.at(shadeLevel(mask, x, y, coverage, style));
      else if (touchesInk(mask, x, y, 1, 0.5))
        canvas.at(x, y) = style.ramp.at(style.rimLevel);
    }
  }
}

void paintShadow(Canvas& canvas, const Area& area, const SupersampledMask& mask, int dx, int dy, const Ramp& ramp) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const double coverage = mask.coverage(x - dx, y - dy);
      if (coverage > 0) canvas.at(x, y) = ramp.at(coverage);
    }
  }
}

void knockOut(Canvas& canvas, const Area& area, const SupersampledMask& mask, int radius) {
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x)
      if (touchesInk(mask, x, y, radius, 0.01)) canvas.at(x, y) = 0;
}

}  // namespace picture
