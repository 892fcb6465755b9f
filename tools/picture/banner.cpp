#include "banner.h"

#include "banner_font.h"
#include "palette.h"

namespace picture {

namespace {

constexpr int top = 187;
constexpr int tracking = 2;
// Chrome: bright sky fading to the dark horizon, then the lighter ground below it.
constexpr double rowLevel[10] = {1.0, 0.92, 0.82, 0.7, 0.56, 0.46, 0.9, 0.8, 0.68, 0.56};
constexpr double shadowLevel = 0.2;

}  // namespace

void drawBanner(Canvas& canvas) {
  const InkGrid text = setText(bannerFont(), "2 GIGZ ONLINE * OPEN 24H A DAY * 28K8", tracking);
  const int left = 10 + (292 - text.width - 1) / 2;
  for (int y = 0; y <= text.height; ++y) {
    for (int x = 0; x <= text.width; ++x) {
      std::uint8_t& pixel = canvas.at(left + x, top + y);
      if (text.at(x, y))
        pixel = greyRamp.at(rowLevel[y]);
      else if (text.at(x - 1, y - 1))
        pixel = greyRamp.at(shadowLevel);
    }
  }
}

}  // namespace picture
