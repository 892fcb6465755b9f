#pragma once

#include "canvas.h"

namespace picture {

// The board's name in large red block letters with a green "BBS" stamped over its right end.
void drawLogo(Canvas& canvas);

}  // namespace picture
