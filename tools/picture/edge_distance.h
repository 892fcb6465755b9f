#pragma once

#include "supersampled_mask.h"

namespace artwork {

// Where a pixel lies relative to the outline of a mask: how far inside it is
// (0 for pixels whose centre is outside) and which way the nearest edge faces.
struct EdgeInfo {
  double depth;
  double outward_x;
  double outward_y;
};

// Depths are measured up to `reach` pixels; deeper pixels report `reach` and no direction.
EdgeInfo NearestEdge(const SupersampledMask& mask, int x, int y, double reach);

}  // namespace artwork
