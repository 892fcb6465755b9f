#pragma once

#include "canvas.h"

namespace artwork {

// A three-row polished metal bar across the full width, its top row at `top`.
void DrawRule(Canvas& canvas, int top);

}  // namespace artwork
