#pragma once

#include "supersampled_mask.h"

namespace picture {

// Where a pixel lies relative to the outline of a mask: how far inside it is
// (0 for pixels whose centre is outside) and which way the nearest edge faces.
struct EdgeInfo {
  double depth;
  double outwardX;
  double outwardY;
};

// Depths are measured up to `reach` pixels; deeper pixels report `reach` and no direction.
EdgeInfo edgeInfo(const SupersampledMask& mask, int x, int y, double reach);

}  // namespace picture
