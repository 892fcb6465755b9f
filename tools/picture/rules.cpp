#include "rules.h"

#include <cmath>

#include "palette.h"

namespace picture {

void drawRule(Canvas& canvas, int top) {
  // The bar catches most light in the middle and dulls towards both ends.
  constexpr double rowLevel[3] = {0.72, 1.0, 0.5};
  for (int x = 0; x < Canvas::width; ++x) {
    const double fromCentre = (x - (Canvas::width - 1) / 2.0) / 110.0;
    const double shine = std::exp(-fromCentre * fromCentre);
    for (int row = 0; row < 3; ++row) canvas.at(x, top + row) = greyRamp.at(rowLevel[row] * (0.8 + 0.2 * shine));
  }
}

}  // namespace picture
