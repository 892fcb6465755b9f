// Where two frames of one size differ in colour: animation formats store
// only that rectangle over the previous frame.
#pragma once

#include <optional>

#include "hosts/display/image.h"

namespace hosts {

struct PixelRectangle {
  int left, top, width, height;
  bool operator==(const PixelRectangle&) const = default;
};

inline PixelRectangle WholeImage(const IndexedImage& image) { return {0, 0, image.width, image.height}; }

// The bounding box of the pixels whose colours differ; nullopt when none do.
std::optional<PixelRectangle> ChangedArea(const IndexedImage& before, const IndexedImage& after);

}  // namespace hosts
