// Turns a captured display into the recording's frame size: nearest
// neighbour, no smoothing, always 4:3.
#pragma once

#include <cstddef>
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

// ScaleNearest(source, size) as packed RGB, three bytes a pixel, written
// into `out`, rows `stride` bytes apart (an encoder's own picture), each
// source row looked up once.
void ScaleToRgb24(const IndexedImage& source, FrameSize size, uint8_t* out, ptrdiff_t stride);

// The three planes of a 4:2:0 picture, as an encoder lays them out.
struct Yuv420Planes {
  uint8_t* y;
  uint8_t* cb;
  uint8_t* cr;
  ptrdiff_t y_stride;
  ptrdiff_t chroma_stride;
};

// ScaleNearest(source, size) in BT.709 limited-range Y'CbCr, 8 bits: luma
// per pixel, each chroma sample the mean of its 2x2 pixels (centre sited).
// Width and height even.
void ScaleToYuv420(const IndexedImage& source, FrameSize size, const Yuv420Planes& planes);

// Packed RGB of `size` in the same Y'CbCr as ScaleToYuv420, each chroma
// sample the mean of its 2x2 pixels. Width and height even.
void RgbToYuv420(const std::vector<uint8_t>& rgb, FrameSize size, const Yuv420Planes& planes);

// Whether the two show the same colours everywhere, whatever their indices.
bool SameColours(const IndexedImage& a, const IndexedImage& b);

}  // namespace hosts
