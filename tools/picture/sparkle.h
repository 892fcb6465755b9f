#pragma once

#include "canvas.h"

namespace artwork {

struct Pixel {
  int x;
  int y;
};

// A four-pointed glint of light, white at the centre, its arms `reach` pixels long.
void DrawSparkle(Canvas& canvas, Pixel centre, int reach);

}  // namespace artwork
