#include "hosts/display/crt_look.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hosts {

namespace {
constexpr double kFullScale = 255.0 * 256.0;

// The integral from minus infinity to x of a bar of width w centred on 0,
// then once more: the bar's light seen through a box is a difference of
// these.
double TwiceIntegratedBar(double x, double w) {
  if (x <= -w / 2) return 0;
  if (x <= w / 2) return (x + w / 2) * (x + w / 2) / 2;
  return w * w / 2 + w * (x - w / 2);
}
}  // namespace

std::optional<Look> LookNamed(std::string_view name) {
  if (name == "sharp") return Look::kSharp;
  if (name == "crt") return Look::kCrt;
  return std::nullopt;
}

const char* LookName(Look look) { return look == Look::kCrt ? "crt" : "sharp"; }

double ScanLineLight(double level, double from, double to) {
  if (level <= 0) return 0;
  // A dim beam is a bar half a line wide at twice the level; a bright one
  // is as bright as the tube goes and widens instead, to the whole line at
  // full level. The edges are the bar seen through a box kCrtEdge wide.
  const double peak = std::min(1.0, kCrtGain * level);
  const double width = level / peak;
  const double e = kCrtEdge;
  const double boxed = TwiceIntegratedBar(to + e / 2, width) - TwiceIntegratedBar(from + e / 2, width) -
                       TwiceIntegratedBar(to - e / 2, width) + TwiceIntegratedBar(from - e / 2, width);
  return peak * boxed / e;
}

void CrtRenderer::Prepare(const IndexedImage& picture, const Rect& target) {
  target_ = target;
  source_ = Size{picture.width, picture.height};
  const int per_row = ScanLinesPerRow(picture.height);
  const int lines = picture.height * per_row;
  // A beam reaches this far from its line's centre.
  const double reach = 0.5 + kCrtEdge / 2;
  rows_.assign(size_t(std::max(0, target.height)), Row{});
  for (int y = 0; y < target.height; ++y) {
    const double top = double(y) * lines / target.height;
    const double bottom = double(y + 1) * lines / target.height;
    const int first = std::max(0, int(std::floor(top - reach)));
    const int last = std::min(lines - 1, int(std::floor(bottom + reach)));
    for (int line = first; line <= last; ++line) {
      Share share;
      share.source_row = line / per_row;
      const double centre = line + 0.5;
      bool lit = false;
      for (int level = 0; level < 256; ++level) {
        const double light = ScanLineLight(level / 255.0, top - centre, bottom - centre) / (bottom - top);
        share.light[level] = uint16_t(std::lround(std::min(1.0, light) * kFullScale));
        lit = lit || share.light[level] != 0;
      }
      if (lit) rows_[y].shares.push_back(share);
    }
  }
  columns_.resize(size_t(std::max(0, target.width)));
  for (int x = 0; x < target.width; ++x) columns_[x] = int(int64_t(2 * x + 1) * picture.width / (2 * int64_t(target.width)));
  sums_.assign(size_t(picture.width) * 3, 0);
  valid_ = true;
}

bool CrtRenderer::RowChanged(const Row& row) const {
  for (const Share& share : row.shares) {
    if (changed_rows_[share.source_row]) return true;
  }
  return false;
}

void CrtRenderer::DrawRow(const IndexedImage& picture, const Row& row, uint32_t* out) {
  std::fill(sums_.begin(), sums_.end(), 0u);
  for (const Share& share : row.shares) {
    const uint8_t* pixels = &picture.pixels[size_t(share.source_row) * picture.width];
    uint32_t* sum = sums_.data();
    for (int x = 0; x < picture.width; ++x, sum += 3) {
      const Rgb8& colour = picture.palette[pixels[x]];
      sum[0] += share.light[colour[0]];
      sum[1] += share.light[colour[1]];
      sum[2] += share.light[colour[2]];
    }
  }
  // Per source column, the pixel; then out to the target's columns.
  for (size_t i = 0; i < sums_.size(); ++i) sums_[i] = std::min<uint32_t>(255, (sums_[i] + 128) >> 8);
  if (order_ == PixelOrder::kRgbaBytes) {
    for (int x = 0; x < target_.width; ++x) {
      const uint32_t* s = &sums_[size_t(columns_[x]) * 3];
      out[x] = 0xFF000000u | s[2] << 16 | s[1] << 8 | s[0];
    }
    return;
  }
  for (int x = 0; x < target_.width; ++x) {
    const uint32_t* s = &sums_[size_t(columns_[x]) * 3];
    out[x] = s[0] << 16 | s[1] << 8 | s[2];
  }
}

bool CrtRenderer::Draw(const IndexedImage& picture, const Rect& target, uint32_t* out, int pitch_pixels) {
  drawn_ = Rect{};
  if (picture.pixels.empty() || target.width <= 0 || target.height <= 0) return false;
  const bool same_shape = valid_ && target == target_ && Size{picture.width, picture.height} == source_ &&
                          last_pixels_.size() == picture.pixels.size();
  if (!same_shape) Prepare(picture, target);
  const bool same_palette = same_shape && last_palette_ == picture.palette;
  changed_rows_.assign(size_t(picture.height), 1);
  if (same_palette) {
    for (int r = 0; r < picture.height; ++r) {
      const size_t at = size_t(r) * picture.width;
      changed_rows_[r] = std::memcmp(&picture.pixels[at], &last_pixels_[at], size_t(picture.width)) != 0;
    }
  }
  bool drawn = false;
  int first = target.height, last = -1;
  for (int y = 0; y < target.height; ++y) {
    if (same_palette && !RowChanged(rows_[y])) continue;
    DrawRow(picture, rows_[y], out + size_t(target.y + y) * pitch_pixels + target.x);
    drawn = true;
    first = std::min(first, y);
    last = y;
  }
  drawn_ = drawn ? Rect{target.x, target.y + first, target.width, last - first + 1} : Rect{};
  last_pixels_ = picture.pixels;
  last_palette_ = picture.palette;
  return drawn;
}

}  // namespace hosts
