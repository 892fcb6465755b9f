#pragma once

#include "canvas.h"

namespace picture {

// The line of hollow blue outlined lettering under the board's name.
void drawBoardLine(Canvas& canvas);

}  // namespace picture
