#pragma once

#include "canvas.h"
#include "level_curve.h"
#include "palette.h"
#include "supersampled_mask.h"

namespace picture {

// How to shade solid lettering: a vertical body gradient, a chiselled bevel lit
// from the upper left, and edges that fade into a dark rim.
struct BevelStyle {
  Ramp ramp;
  double top;     // canvas row where the body gradient starts
  double height;  // rows the body gradient spans
  LevelCurve body;
  double bevelWidth;
  double bevelStrength;
  double rimLevel;
};

void paintBevelled(Canvas& canvas, const Area& area, const SupersampledMask& mask, const BevelStyle& style);

// A soft drop shadow of the mask, moved by (dx, dy).
void paintShadow(Canvas& canvas, const Area& area, const SupersampledMask& mask, int dx, int dy, const Ramp& ramp);

// Clears a black gap of `radius` pixels around the mask, so lettering on top stands apart.
void knockOut(Canvas& canvas, const Area& area, const SupersampledMask& mask, int radius);

}  // namespace picture
