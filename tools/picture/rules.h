#pragma once

#include "canvas.h"

namespace picture {

// A three-row polished metal bar across the full width, its top row at `top`.
void drawRule(Canvas& canvas, int top);

}  // namespace picture
