/*
 * Scales an indexed picture to 32-bit pixels, redrawing only what changed since the last call.
 * Prepare builds the sampling tables for a layout; Draw compares the picture with its kept copy,
 * expands changed runs of source rows to target width in expanded_, then copies or blends those
 * lines into output rows. Rows without changes are not written, so the caller must keep the
 * earlier contents of `out` between calls. Changing the layout, output size, source size or colour
 * table forces a full redraw.
 */
#include "hosts/display/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hosts {

namespace {
// Linear blend of two pixels with 8-bit channels, two channels at a time.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  // `weight` runs from 0 to 256. A channel's sum is at most 255 * 256 = 65280, which fits its 16
  // bits, so nothing carries into the neighbouring channel.
  const uint32_t keep = 256 - weight;
  const uint32_t rb = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t ga = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight)) & 0xFF00FF00u;
  return rb | ga;
}

// The same per channel over a whole row, written so that the compiler can
// do many channels at once.
void BlendRow(const uint32_t* a, const uint32_t* b, uint32_t weight, uint32_t* out, int pixels) {
  const auto* pa = reinterpret_cast<const uint8_t*>(a);
  const auto* pb = reinterpret_cast<const uint8_t*>(b);
  auto* po = reinterpret_cast<uint8_t*>(out);
  // 16 bits because either value can be 256, which a byte cannot hold.
  const uint16_t keep = uint16_t(256 - weight), take = uint16_t(weight);
  for (int i = 0; i < pixels * 4; ++i) po[i] = uint8_t((pa[i] * keep + pb[i] * take) >> 8);
}
}  // namespace

// For each output pixel, the two source pixels it lies between and the second one's weight in
// 256ths. Needs prescaled_length to be at least source_length, or `factor` is 0 and divides by
// zero.
std::vector<ScalerTap> ScalerTaps(int out_length, int prescaled_length, int source_length) {
  const int factor = prescaled_length / source_length;
  std::vector<ScalerTap> taps(size_t(std::max(out_length, 0)));
  for (int i = 0; i < out_length; ++i) {
    // The output pixel's centre in prescaled pixels. With 1440 out, 1600 prescaled and 320 source,
    // factor is 5 and i = 4 gives u = 4.5: prescaled pixels 4 and 5, so source pixels 0 and 1 at
    // weight 128. At i = 3 both fall in source pixel 0.
    const double u = std::max(0.0, (i + 0.5) * prescaled_length / out_length - 0.5);
    const int i0 = std::min(int(u), prescaled_length - 1);
    const int i1 = std::min(i0 + 1, prescaled_length - 1);
    const uint32_t weight = uint32_t(std::lround((u - i0) * 256));
    ScalerTap& tap = taps[size_t(i)];
    tap.first = i0 / factor;
    tap.second = i1 / factor;
    tap.weight = tap.first == tap.second ? 0 : weight;
    // An unweighted second tap would mark this pixel as depending on a source pixel it does not
    // show.
    if (tap.weight == 0) tap.second = tap.first;
  }
  return taps;
}

void SharpScaler::Prepare(const IndexedImage& picture, const Layout& layout, Size out_size) {
  const Size source{picture.width, picture.height};
  // On a match the tables and expanded_ stay usable. Otherwise valid_ ends up false, which makes
  // Draw fill the bars and redraw everything.
  if (valid_ && layout == layout_ && out_size == out_size_ && source == source_size_) return;
  layout_ = layout;
  out_size_ = out_size;
  source_size_ = source;
  const std::vector<Tap> columns = ScalerTaps(layout.target.width, layout.prescaled.width, source.width);
  column_runs_.clear();
  run_starts_.clear();
  for (size_t x = 0; x < columns.size(); ++x) {
    const Tap& tap = columns[x];
    ColumnRun* last = column_runs_.empty() ? nullptr : &column_runs_.back();
    // Neighbouring columns with equal taps have the same colour in every row, so ExpandRow
    // computes it once per run.
    if (last && last->tap.first == tap.first && last->tap.second == tap.second && last->tap.weight == tap.weight) {
      ++last->count;
    } else {
      column_runs_.push_back(ColumnRun{tap, 1});
      run_starts_.push_back(int(x));
    }
  }
  // Both taps only grow from left to right, so the columns that sample a
  // source column are one run of them.
  first_column_.assign(size_t(source.width), int(columns.size()));
  // An end of 0 marks a column not sampled yet, since a sampled one ends at 1 or more.
  end_column_.assign(size_t(source.width), 0);
  // Going right to left, the last write is the leftmost column; the next loop goes the other way
  // to leave the rightmost. In the 1440-column example, source column 1 covers target columns 4 to
  // 8, sharing 4 with column 0.
  for (size_t x = columns.size(); x-- > 0;) {
    for (int s = columns[x].first; s <= columns[x].second; ++s) first_column_[size_t(s)] = int(x);
  }
  for (size_t x = 0; x < columns.size(); ++x) {
    for (int s = columns[x].first; s <= columns[x].second; ++s) end_column_[size_t(s)] = int(x) + 1;
  }
  // A source column that no target column samples (when shrinking) takes
  // the empty run at its right neighbour's start.
  for (int s = source.width - 2; s >= 0; --s) {
    if (end_column_[size_t(s)] == 0) first_column_[size_t(s)] = first_column_[size_t(s) + 1];
  }
  for (int s = 0; s < source.width; ++s) {
    if (end_column_[size_t(s)] == 0) end_column_[size_t(s)] = first_column_[size_t(s)];
  }
  rows_ = ScalerTaps(layout.target.height, layout.prescaled.height, source.height);
  // One line of target width per source row. Lines outlast a Draw, so a changed row can be blended
  // with an unchanged neighbour.
  expanded_.assign(size_t(source.height) * layout.target.width, 0);
  dirty_at_.assign(size_t(source.height) + 1, 0);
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
    // The clamps matter when the target sticks out of the output, as an integer layout can.
    std::fill_n(row, std::clamp(t.x, 0, out_size_.width), black);
    const int right = std::clamp(t.x + t.width, 0, out_size_.width);
    std::fill_n(row + right, out_size_.width - right, black);
  }
}

void SharpScaler::ExpandRow(const IndexedImage& picture, const PixelLut& lut, int row, int x_begin, int x_end) {
  const uint8_t* in = &picture.pixels[size_t(row) * picture.width];
  uint32_t* line = &expanded_[size_t(row) * layout_.target.width];
  // The run containing x_begin, which may start before it. The first run starts at 0, so
  // subtracting 1 does not underflow.
  size_t run = size_t(std::upper_bound(run_starts_.begin(), run_starts_.end(), x_begin) - run_starts_.begin()) - 1;
  for (int x = x_begin; x < x_end; ++run) {
    const ColumnRun& r = column_runs_[run];
    const int end = std::min(run_starts_[run] + r.count, x_end);
    const uint32_t a = lut[in[r.tap.first]];
    const uint32_t pixel = r.tap.weight ? Blend(a, lut[in[r.tap.second]], r.tap.weight) : a;
    std::fill(line + x, line + end, pixel);
    x = end;
  }
}

std::vector<RowSpan> SharpScaler::Draw(const IndexedImage& picture, const PixelLut& lut, uint32_t black,
                                       const Layout& layout, uint32_t* out, int pitch_pixels, Size out_size) {
  Prepare(picture, layout, out_size);
  if (!valid_) FillBars(black, out, pitch_pixels);
  // A new colour table changes pixels whose indices stayed the same, so comparing indices is not
  // enough.
  const bool everything = !valid_ || lut != last_lut_ || last_pixels_.size() != picture.pixels.size();
  if (everything) last_pixels_.assign(picture.pixels.size(), 0);
  const int width = picture.width;
  dirty_.clear();
  for (int row = 0; row < picture.height; ++row) {
    // Recorded before the row can be skipped, so that an unchanged row gets an empty range.
    dirty_at_[size_t(row)] = dirty_.size();
    const uint8_t* now = &picture.pixels[size_t(row) * width];
    uint8_t* before = &last_pixels_[size_t(row) * width];
    if (!everything && std::memcmp(now, before, size_t(width)) == 0) continue;
    // The changed runs of the row; runs closer than a few pixels are
    // drawn as one, as each run costs a little.
    constexpr int kJoin = 8;
    int x = 0;
    while (x < width) {
      if (!everything) {
        while (x < width && now[x] == before[x]) ++x;
        if (x == width) break;
      }
      int end = x + 1, same = 0;
      if (everything) {
        end = width;
      } else {
        // `end` stays just after the last changed pixel, and the scan stops after kJoin equal
        // ones. Changes at 10 and 18 make one run, 10 to 19; changes at 10 and 19 make two.
        for (int i = end; i < width && same < kJoin; ++i) {
          if (now[i] == before[i]) {
            ++same;
          } else {
            same = 0;
            end = i + 1;
          }
        }
      }
      // Done even if no target column shows the run, or it would count as changed again next time.
      std::memcpy(before + x, now + x, size_t(end - x));
      const int from = first_column_[size_t(x)], to = end_column_[size_t(end - 1)];
      if (from < to) {
        ExpandRow(picture, lut, row, from, to);
        const size_t first = dirty_at_[size_t(row)];
        // When the picture shrinks, separate source runs can meet in the target. Only this row's
        // entries may be joined, hence the test against `first`.
        if (dirty_.size() > first && dirty_.back().end >= from) {
          dirty_.back().end = std::max(dirty_.back().end, to);
        } else {
          dirty_.push_back(Dirty{from, to});
        }
      }
      x = end;
    }
  }
  dirty_at_[size_t(picture.height)] = dirty_.size();

  // The part of the target inside the output.
  const Rect& t = layout.target;
  // Relative to the target's left edge, like the dirty runs.
  const int x_begin = std::max(0, -t.x), x_end = std::min(t.width, out_size.width - t.x);
  std::vector<RowSpan> spans;
  rects_.clear();
  for (int y = 0; y < t.height && x_begin < x_end; ++y) {
    const int oy = t.y + y;
    if (oy < 0 || oy >= out_size.height) continue;
    const Tap& tap = rows_[size_t(y)];
    const size_t r0 = size_t(tap.first), r1 = size_t(tap.second);
    const Dirty* d0 = dirty_.data() + dirty_at_[r0];
    const Dirty* d0_end = dirty_.data() + dirty_at_[r0 + 1];
    const Dirty* d1 = dirty_.data() + dirty_at_[r1];
    const Dirty* d1_end = dirty_.data() + dirty_at_[r1 + 1];
    // With a single source row, its runs would otherwise be merged twice.
    if (r1 == r0) d1 = d1_end;
    // The runs of both rows, in order and joined where they meet.
    merged_.clear();
    while (d0 != d0_end || d1 != d1_end) {
      // Takes whichever run begins first, so merged_ stays in order and comparing with its last
      // entry is enough.
      const Dirty next = (d1 == d1_end || (d0 != d0_end && d0->begin <= d1->begin)) ? *d0++ : *d1++;
      const int from = std::max(next.begin, x_begin), to = std::min(next.end, x_end);
      if (from >= to) continue;
      if (!merged_.empty() && merged_.back().end >= from) {
        merged_.back().end = std::max(merged_.back().end, to);
      } else {
        merged_.push_back(Dirty{from, to});
      }
    }
    if (merged_.empty()) continue;
    const int from = merged_.front().begin, to = merged_.back().end;
    const uint32_t* a = &expanded_[r0 * t.width];
    const uint32_t* b = &expanded_[r1 * t.width];
    uint32_t* dest = out + size_t(oy) * pitch_pixels + t.x;
    for (const Dirty& d : merged_) {
      if (tap.weight == 0) {
        std::memcpy(dest + d.begin, a + d.begin, size_t(d.end - d.begin) * sizeof(uint32_t));
      } else {
        BlendRow(a + d.begin, b + d.begin, tap.weight, dest + d.begin, d.end - d.begin);
      }
    }
    // Directly below the previous drawn row: the span grows, and its rectangle, at the same index
    // in rects_, widens to cover both.
    if (!spans.empty() && spans.back().first + spans.back().count == oy) {
      ++spans.back().count;
      Rect& rect = rects_.back();
      // The right edge must be computed before rect.x moves.
      const int right = std::max(rect.x + rect.width, t.x + to);
      rect.x = std::min(rect.x, t.x + from);
      rect.width = right - rect.x;
      rect.height = spans.back().count;
    } else {
      spans.push_back(RowSpan{oy, 1});
      rects_.push_back(Rect{t.x + from, oy, to - from, 1});
    }
  }
  // A full redraw reports the whole output, since the bars may have been filled as well.
  if (everything) {
    spans = {RowSpan{0, out_size.height}};
    rects_ = {Rect{0, 0, out_size.width, out_size.height}};
  }

  last_lut_ = lut;
  valid_ = true;
  return spans;
}

}  // namespace hosts
