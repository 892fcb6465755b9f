#pragma once

#include "canvas.h"

namespace artwork {

// The line of hollow blue outlined lettering under the board's name.
void DrawBoardLine(Canvas& canvas);

}  // namespace artwork
