#include "hosts/record/changed_area.h"

#include <algorithm>
#include <cstring>

namespace hosts {

namespace {
// The first i in [from, to) where the bytes differ, or `to`; eight at a time.
int FirstUnequalByte(const uint8_t* a, const uint8_t* b, int from, int to) {
  for (uint64_t x, y; from + 8 <= to; from += 8) {
    std::memcpy(&x, a + from, 8);
    std::memcpy(&y, b + from, 8);
    if (x != y) break;
  }
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

// The last i in [from, to] where the bytes differ; one must.
int LastUnequalByte(const uint8_t* a, const uint8_t* b, int from, int to) {
  for (uint64_t x, y; to - 7 >= from; to -= 8) {
    std::memcpy(&x, a + to - 7, 8);
    std::memcpy(&y, b + to - 7, 8);
    if (x != y) break;
  }
  while (a[to] == b[to]) --to;
  return to;
}
}  // namespace

std::optional<PixelRectangle> ChangedArea(const IndexedImage& before, const IndexedImage& after) {
  const int width = after.width;
  int left = width, right = -1, top = after.height, bottom = -1;
  auto same = [&](uint8_t a, uint8_t b) { return before.palette[a] == after.palette[b]; };
  const bool same_palette = before.palette == after.palette;
  for (int y = 0; y < after.height; ++y) {
    const uint8_t* a = &before.pixels[size_t(y) * width];
    const uint8_t* b = &after.pixels[size_t(y) * width];
    int first = 0, last = width - 1;
    if (same_palette) {
      // Equal indices are equal colours: only unequal ones need the palette.
      first = FirstUnequalByte(a, b, 0, width);
      while (first < width && same(a[first], b[first])) first = FirstUnequalByte(a, b, first + 1, width);
      if (first == width) continue;
      last = LastUnequalByte(a, b, first, last);
      while (same(a[last], b[last])) last = LastUnequalByte(a, b, first, last - 1);
    } else {
      while (first < width && same(a[first], b[first])) ++first;
      if (first == width) continue;
      while (same(a[last], b[last])) --last;
    }
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return std::nullopt;
  return PixelRectangle{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace hosts
