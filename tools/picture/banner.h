#pragma once

#include "canvas.h"

namespace artwork {

// The line of chrome grey lettering at the bottom of the screen.
void DrawBanner(Canvas& canvas);

}  // namespace artwork
