#pragma once

#include "canvas.h"

namespace picture {

struct Pixel {
  int x;
  int y;
};

// A four-pointed glint of light, white at the centre, its arms `reach` pixels long.
void drawSparkle(Canvas& canvas, Pixel centre, int reach);

}  // namespace picture
