#pragma once

#include "canvas.h"
#include "level_curve.h"
#include "palette.h"
#include "supersampled_mask.h"

namespace artwork {

// How to shade solid lettering: a vertical body gradient, a chiselled bevel lit
// from the upper left, and edges that fade into a dark rim.
struct BevelStyle {
  Ramp ramp;
  double top;     // canvas row where the body gradient starts
  double height;  // rows the body gradient spans
  LevelCurve body;
  double bevel_width;
  double bevel_strength;
  double rim_level;
};

void PaintBevelled(Canvas& canvas, const Area& area, const SupersampledMask& mask, const BevelStyle& style);

// A soft drop shadow of the mask, moved by (dx, dy).
void PaintShadow(Canvas& canvas, const Area& area, const SupersampledMask& mask, int dx, int dy, const Ramp& ramp);

// Clears a black gap of `radius` pixels around the mask, so lettering on top stands apart.
void KnockOut(Canvas& canvas, const Area& area, const SupersampledMask& mask, int radius);

}  // namespace artwork
