#include "rules.h"

#include <cmath>

#include "palette.h"

namespace artwork {

void DrawRule(Canvas& canvas, int top) {
  // The bar catches most light in the middle and dulls towards both ends.
  constexpr double kRowLevel[3] = {0.72, 1.0, 0.5};
  for (int x = 0; x < Canvas::kWidth; ++x) {
    const double from_centre = (x - (Canvas::kWidth - 1) / 2.0) / 110.0;
    const double shine = std::exp(-from_centre * from_centre);
    for (int row = 0; row < 3; ++row) canvas.At(x, top + row) = kGreyRamp.At(kRowLevel[row] * (0.8 + 0.2 * shine));
  }
}

}  // namespace artwork
