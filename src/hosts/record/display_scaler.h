// Turns a captured display into the recording's frame size: nearest
// neighbour, no smoothing, always 4:3.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/display/image.h"

namespace hosts {

struct FrameSize {
  int width;
  int height;
};

// 320N x 240N. Graphics pixels become N x 6N/5 blocks, exactly so when N is
// a multiple of 5; the 720 x 400 text pixels 4N/9 x 3N/5, so that each
// nine-dot cell is 4N wide and, when N is a multiple of 5, each scan line
// 3N/5 tall. Otherwise blocks differ by one pixel, as nearest neighbour gives.
inline FrameSize FrameSizeForScale(int scale) { return {320 * scale, 240 * scale}; }

// Each output pixel takes the source pixel under its centre.
IndexedImage ScaleNearest(const IndexedImage& source, FrameSize size);

// Packed RGB, three bytes a pixel, rows top to bottom.
std::vector<uint8_t> ToRgb24(const IndexedImage& image);

// ToRgb24(ScaleNearest(source, size)), each source row looked up once.
std::vector<uint8_t> ScaleToRgb24(const IndexedImage& source, FrameSize size);

// Whether the two show the same colours everywhere, whatever their indices.
bool SameColours(const IndexedImage& a, const IndexedImage& b);

}  // namespace hosts
