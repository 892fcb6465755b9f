#include "banner.h"

#include "banner_font.h"
#include "palette.h"

namespace artwork {

namespace {

constexpr int kTop = 187;
constexpr int kTracking = 2;
// Chrome: bright sky fading to the dark horizon, then the lighter ground below it.
constexpr double kRowLevel[10] = {1.0, 0.92, 0.82, 0.7, 0.56, 0.46, 0.9, 0.8, 0.68, 0.56};
constexpr double kShadowLevel = 0.2;

}  // namespace

void DrawBanner(Canvas& canvas) {
  const InkGrid text = SetText(BannerFont(), "2 GIGZ ONLINE * OPEN 24H A DAY * 28K8", kTracking);
  const int left = 10 + (292 - text.width - 1) / 2;
  for (int y = 0; y <= text.height; ++y) {
    for (int x = 0; x <= text.width; ++x) {
      std::uint8_t& pixel = canvas.At(left + x, kTop + y);
      if (text.At(x, y))
        pixel = kGreyRamp.At(kRowLevel[y]);
      else if (text.At(x - 1, y - 1))
        pixel = kGreyRamp.At(kShadowLevel);
    }
  }
}

}  // namespace artwork
