// Sharp scaling on the CPU, for when the window has no graphics hardware
// behind it: the same result as enlarging by whole factors with nearest-
// neighbour and then filtering linearly to the target, computed row by row.
// Only the pixels whose source pixels changed since the last picture are
// drawn again, as during the animation the logo and the banner stand still
// and the moving things cover about half of each row they cross.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/display/display_layout.h"
#include "hosts/display/image.h"

namespace hosts {

// A run of output rows, [first, first + count).
struct RowSpan {
  int first = 0;
  int count = 0;
  bool operator==(const RowSpan&) const = default;
};

// The 32-bit output pixel of each palette index, channels 8 bits each.
using PixelLut = std::array<uint32_t, 256>;

// Where an output pixel samples the source along one axis: `second`
// blended in with `weight` out of 256; inside a block of the enlargement
// both are the same pixel and the weight is 0.
struct ScalerTap {
  int first = 0;
  int second = 0;
  uint32_t weight = 0;
  bool operator==(const ScalerTap&) const = default;
};

// The taps of `out_length` output pixels sampling the whole-factor
// enlargement (`prescaled_length`, a multiple of `source_length`) as a linear
// filter does: at pixel centres, the edges clamped.
std::vector<ScalerTap> ScalerTaps(int out_length, int prescaled_length, int source_length);

class SharpScaler {
 public:
  // Draws `picture` into `out` (rows of `pitch_pixels` 32-bit pixels,
  // `out_size` in all) at `layout`, the rest of `out` black (`black`).
  // Returns the output rows written, top to bottom; empty when nothing
  // changed.
  std::vector<RowSpan> Draw(const IndexedImage& picture, const PixelLut& lut, uint32_t black, const Layout& layout,
                            uint32_t* out, int pitch_pixels, Size out_size);
  // The next Draw writes every row, e.g. into a new window surface.
  void Invalidate() { valid_ = false; }
  // Per span of the last Draw, the output rectangle that holds every pixel
  // it wrote in those rows.
  const std::vector<Rect>& DrawnRects() const { return rects_; }

 private:
  using Tap = ScalerTap;
  // Neighbouring output columns that sample alike.
  struct ColumnRun {
    Tap tap;
    int count = 0;
  };
  void Prepare(const IndexedImage& picture, const Layout& layout, Size out_size);
  void FillBars(uint32_t black, uint32_t* out, int pitch_pixels) const;
  void ExpandRow(const IndexedImage& picture, const PixelLut& lut, int row, int x_begin, int x_end);

  bool valid_ = false;
  Layout layout_;
  Size out_size_;
  Size source_size_;
  std::vector<ColumnRun> column_runs_;
  std::vector<int> run_starts_;  // the target column of each run
  // Per source column, the target columns [first_column_, end_column_)
  // that sample it.
  std::vector<int> first_column_, end_column_;
  std::vector<Tap> rows_;
  std::vector<uint8_t> last_pixels_;
  PixelLut last_lut_{};
  std::vector<uint32_t> expanded_;  // each source row at the target's width
  // Target columns [begin, end) to draw again in this picture.
  struct Dirty {
    int begin = 0;
    int end = 0;
  };
  // Per source row r, dirty_[dirty_at_[r], dirty_at_[r + 1]), left to right.
  std::vector<Dirty> dirty_;
  std::vector<size_t> dirty_at_;
  std::vector<Dirty> merged_;  // of the two source rows of an output row
  std::vector<Rect> rects_;
};

}  // namespace hosts
