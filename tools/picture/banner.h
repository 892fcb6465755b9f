#pragma once

#include "canvas.h"

namespace picture {

// The line of chrome grey lettering at the bottom of the screen.
void drawBanner(Canvas& canvas);

}  // namespace picture
