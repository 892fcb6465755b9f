#include "hosts/record/changed_area.h"

#include <algorithm>

namespace hosts {

std::optional<PixelRectangle> ChangedArea(const IndexedImage& before, const IndexedImage& after) {
  const int width = after.width;
  int left = width, right = -1, top = after.height, bottom = -1;
  auto same = [&](uint8_t a, uint8_t b) { return before.palette[a] == after.palette[b]; };
  for (int y = 0; y < after.height; ++y) {
    const uint8_t* a = &before.pixels[size_t(y) * width];
    const uint8_t* b = &after.pixels[size_t(y) * width];
    int first = 0;
    while (first < width && same(a[first], b[first])) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (same(a[last], b[last])) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return std::nullopt;
  return PixelRectangle{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace hosts
