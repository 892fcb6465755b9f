#pragma once

#include "canvas.h"

namespace artwork {

// The board's name in large red block letters with a green "BBS" stamped over its right end.
void DrawLogo(Canvas& canvas);

}  // namespace artwork
