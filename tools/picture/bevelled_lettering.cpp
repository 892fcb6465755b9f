/*
 * Paints lettering onto the canvas from a mask of per-pixel coverage. Each painter scans its area
 * and changes only pixels the mask reaches, so later calls lie on top of earlier ones. KnockOut
 * also clears the pixels under the ink itself, so it has to run before PaintBevelled for the same
 * mask. Areas must lie within the canvas, whose At doesn't check bounds.
 */
#include "bevelled_lettering.h"

#include <algorithm>
#include <cmath>

#include "edge_distance.h"

namespace artwork {

namespace {

// Unit vector towards the light, up and to the left.
constexpr double kLightX = -0.5;
constexpr double kLightY = -0.866;

// The limit r * r + r rounds the disc: radius 1 takes in all eight neighbours, while radius 2
// allows 6 and leaves out the corners at 8.
bool TouchesInk(const SupersampledMask& mask, int x, int y, int radius, double threshold) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius && mask.Coverage(x + dx, y + dy) >= threshold) return true;
  return false;
}

double ShadeLevel(const SupersampledMask& mask, int x, int y, double coverage, const BevelStyle& style) {
  const EdgeInfo edge = NearestEdge(mask, x, y, style.bevel_width + 1);
  const double facing = edge.outward_x * kLightX + edge.outward_y * kLightY;
  // Fades the bevel out over one pixel: for a width of 3 it is 1 at depth 2.5, 0.5 at 3 and 0 at
  // 3.5.
  const double on_bevel = std::clamp(style.bevel_width - edge.depth + 0.5, 0.0, 1.0);
  const double body = style.body.At((y + 0.5 - style.top) / style.height);
  const double lit = body + style.bevel_strength * facing * on_bevel;
  // Partly covered pixels move towards the rim: lit 0.9, rim 0.1 and coverage 0.5 give 0.5.
  return style.rim_level + (lit - style.rim_level) * coverage;
}

}  // namespace

void PaintBevelled(Canvas& canvas, const Area& area, const SupersampledMask& mask, const BevelStyle& style) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const double coverage = mask.Coverage(x, y);
      if (coverage > 0)
        canvas.At(x, y) = style.ramp.At(ShadeLevel(mask, x, y, coverage, style));
      else if (TouchesInk(mask, x, y, 1, 0.5))
        canvas.At(x, y) = style.ramp.At(style.rim_level);
    }
  }
}

void PaintShadow(Canvas& canvas, const Area& area, const SupersampledMask& mask, int dx, int dy, const Ramp& ramp) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const double coverage = mask.Coverage(x - dx, y - dy);
      if (coverage > 0) canvas.At(x, y) = ramp.At(coverage);
    }
  }
}

void KnockOut(Canvas& canvas, const Area& area, const SupersampledMask& mask, int radius) {
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x)
      if (TouchesInk(mask, x, y, radius, 0.01)) canvas.At(x, y) = 0;
}

}  // namespace artwork
