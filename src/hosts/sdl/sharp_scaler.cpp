/*
 * Scales a palette-indexed picture to the output, blending at most two source pixels along each
 * axis and redrawing only rows that changed. Draw lets Prepare rebuild the sampling tables when
 * the geometry differs, widens changed source rows into expanded_ through the colour table, then
 * mixes pairs of widened rows into the target. It compares with the previous call's pixels and
 * table, so the output buffer must still hold what earlier calls wrote.
 */
#include "hosts/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hosts {

namespace {
// Linear blend of two pixels with 8-bit channels, two channels at a time.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  // The weight runs from 0 to 256 and the two weights add up to 256, so a channel's sum is at most
  // 255 * 256 = 65280 and cannot spill into its neighbour. Channels of 200 and 100 at weight 64
  // give (200 * 192 + 100 * 64) >> 8 = 175.
  const uint32_t keep = 256 - weight;
  const uint32_t rb = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  // These channels were shifted down before multiplying, so their results already sit in the upper
  // bytes and need only the mask.
  const uint32_t ga = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight)) & 0xFF00FF00u;
  return rb | ga;
}

// The same per channel over a whole row, written so that the compiler can
// do many channels at once.
void BlendRow(const uint32_t* a, const uint32_t* b, uint32_t weight, uint32_t* out, int pixels) {
  const auto* pa = reinterpret_cast<const uint8_t*>(a);
  const auto* pb = reinterpret_cast<const uint8_t*>(b);
  auto* po = reinterpret_cast<uint8_t*>(out);
  const uint16_t keep = uint16_t(256 - weight), take = uint16_t(weight);
  for (int i = 0; i < pixels * 4; ++i) po[i] = uint8_t((pa[i] * keep + pb[i] * take) >> 8);
}
}  // namespace

// Where each output pixel samples the whole-factor enlargement, as a
// linear filter does (pixel centres, edges clamped), expressed directly in
// source pixels: inside a block both taps are the same source pixel.
std::vector<SharpScaler::Tap> SharpScaler::Taps(int out_length, int prescaled_length, int source_length) {
  // prescaled_length has to be a whole multiple of source_length, or i0 / factor could pass the
  // last source pixel. With 2 source pixels prescaled to 4 and shown on 5, output pixel 2 has u =
  // 2.5 * 4 / 5 - 0.5 = 1.5 and mixes sources 0 and 1 at weight 128; pixel 1 has u = 0.7, with
  // both taps in source 0.
  const int factor = prescaled_length / source_length;
  std::vector<Tap> taps(size_t(std::max(out_length, 0)));
  for (int i = 0; i < out_length; ++i) {
    const double u = std::max(0.0, (i + 0.5) * prescaled_length / out_length - 0.5);
    const int i0 = std::min(int(u), prescaled_length - 1);
    const int i1 = std::min(i0 + 1, prescaled_length - 1);
    const uint32_t weight = uint32_t(std::lround((u - i0) * 256));
    Tap& tap = taps[size_t(i)];
    tap.first = i0 / factor;
    tap.second = i1 / factor;
    tap.weight = tap.first == tap.second ? 0 : weight;
    // An unused second tap would make Draw redraw for a row that does not show, and would split
    // runs of equal columns in Prepare.
    if (tap.weight == 0) tap.second = tap.first;
  }
  return taps;
}

void SharpScaler::Prepare(const IndexedImage& picture, const Layout& layout, Size out_size) {
  const Size source{picture.width, picture.height};
  if (valid_ && layout == layout_ && out_size == out_size_ && source == source_size_) return;
  layout_ = layout;
  out_size_ = out_size;
  source_size_ = source;
  column_runs_.clear();
  // Neighbouring columns with equal taps form one run, so ExpandRow blends once per run; the
  // counts add up to the target width.
  for (const Tap& tap : Taps(layout.target.width, layout.prescaled.width, source.width)) {
    ColumnRun* last = column_runs_.empty() ? nullptr : &column_runs_.back();
    if (last && last->tap.first == tap.first && last->tap.second == tap.second && last->tap.weight == tap.weight) {
      ++last->count;
    } else {
      column_runs_.push_back(ColumnRun{tap, 1});
    }
  }
  rows_ = Taps(layout.target.height, layout.prescaled.height, source.height);
  expanded_.assign(size_t(source.height) * layout.target.width, 0);
  // Makes Draw repaint the bars and refill expanded_, which was just cleared.
  valid_ = false;
}

// Everything outside the target.
void SharpScaler::FillBars(uint32_t black, uint32_t* out, int pitch_pixels) const {
  const Rect& t = layout_.target;
  for (int y = 0; y < out_size_.height; ++y) {
    uint32_t* row = out + size_t(y) * pitch_pixels;
    if (y < t.y || y >= t.y + t.height) {
      std::fill_n(row, out_size_.width, black);
      continue;
    }
    std::fill_n(row, std::clamp(t.x, 0, out_size_.width), black);
    const int right = std::clamp(t.x + t.width, 0, out_size_.width);
    std::fill_n(row + right, out_size_.width - right, black);
  }
}

void SharpScaler::ExpandRow(const IndexedImage& picture, const PixelLut& lut, int row) {
  const uint8_t* in = &picture.pixels[size_t(row) * picture.width];
  uint32_t* out = &expanded_[size_t(row) * layout_.target.width];
  for (const ColumnRun& run : column_runs_) {
    const uint32_t a = lut[in[run.tap.first]];
    const uint32_t pixel = run.tap.weight ? Blend(a, lut[in[run.tap.second]], run.tap.weight) : a;
    out = std::fill_n(out, run.count, pixel);
  }
}

std::vector<RowSpan> SharpScaler::Draw(const IndexedImage& picture, const PixelLut& lut, uint32_t black,
                                       const Layout& layout, uint32_t* out, int pitch_pixels, Size out_size) {
  Prepare(picture, layout, out_size);
  if (!valid_) FillBars(black, out, pitch_pixels);
  // The size test also keeps the memcmp below inside last_pixels_.
  const bool everything = !valid_ || lut != last_lut_ || last_pixels_.size() != picture.pixels.size();
  std::vector<bool> changed(size_t(picture.height), everything);
  for (int row = 0; row < picture.height; ++row) {
    const size_t at = size_t(row) * picture.width;
    if (!everything) changed[size_t(row)] = std::memcmp(&picture.pixels[at], &last_pixels_[at], size_t(picture.width)) != 0;
    if (changed[size_t(row)]) ExpandRow(picture, lut, row);
  }

  // The part of the target inside the output.
  const Rect& t = layout.target;
  // With t.x = -10, a target width of 120 and an output width of 100, columns 10 up to 110 of the
  // target are drawn.
  const int x_begin = std::max(0, -t.x), x_end = std::min(t.width, out_size.width - t.x);
  std::vector<RowSpan> spans;
  for (int y = 0; y < t.height && x_begin < x_end; ++y) {
    const int oy = t.y + y;
    const Tap& tap = rows_[size_t(y)];
    if (oy < 0 || oy >= out_size.height || !(changed[size_t(tap.first)] || changed[size_t(tap.second)])) continue;
    const uint32_t* a = &expanded_[size_t(tap.first) * t.width];
    const uint32_t* b = &expanded_[size_t(tap.second) * t.width];
    uint32_t* dest = out + size_t(oy) * pitch_pixels + t.x;
    if (tap.weight == 0) {
      std::memcpy(dest + x_begin, a + x_begin, size_t(x_end - x_begin) * sizeof(uint32_t));
    } else {
      BlendRow(a + x_begin, b + x_begin, tap.weight, dest + x_begin, x_end - x_begin);
    }
    if (!spans.empty() && spans.back().first + spans.back().count == oy) {
      ++spans.back().count;
    } else {
      spans.push_back(RowSpan{oy, 1});
    }
  }
  // A full redraw may have painted the bars too, so the span covers the whole output height.
  if (everything) spans = {RowSpan{0, out_size.height}};

  last_pixels_ = picture.pixels;
  last_lut_ = lut;
  valid_ = true;
  return spans;
}

}  // namespace hosts
