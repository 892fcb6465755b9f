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
  if (name == "crt-grille") return Look::kCrtGrille;
  return std::nullopt;
}

const char* LookName(Look look) {
  switch (look) {
    case Look::kCrt:
      return "crt";
    case Look::kCrtGrille:
      return "crt-grille";
    case Look::kSharp:
      break;
  }
  return "sharp";
}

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

void CrtRenderer::SetLook(Look look) {
  grille_ = look == Look::kCrtGrille;
  for (int stripe = 0; stripe < kGrillePitch; ++stripe)
    for (int channel = 0; channel < 3; ++channel)
      grille_factor_[stripe][channel] = uint32_t(std::lround(GrilleFactor(stripe, channel) * 65536));
  valid_ = false;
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
      if (!lit) continue;
      // Both scan lines of a graphics row take one look-up: their light
      // added, at most the full scale, beyond which the sum is white anyway.
      std::vector<Share>& shares = rows_[y].shares;
      if (!shares.empty() && shares.back().source_row == share.source_row) {
        for (int level = 0; level < 256; ++level)
          shares.back().light[level] =
              uint16_t(std::min<uint32_t>(uint32_t(kFullScale), uint32_t(shares.back().light[level]) + share.light[level]));
      } else {
        shares.push_back(share);
      }
    }
  }
  columns_.resize(size_t(std::max(0, target.width)));
  for (int x = 0; x < target.width; ++x) columns_[x] = int(int64_t(2 * x + 1) * picture.width / (2 * int64_t(target.width)));
  column_start_.assign(size_t(picture.width) + 1, target.width);
  for (int x = target.width - 1; x >= 0; --x) column_start_[columns_[x]] = x;
  for (int sx = picture.width - 1; sx >= 0; --sx) column_start_[sx] = std::min(column_start_[sx], column_start_[sx + 1]);
  colour_of_.resize(columns_.size());
  for (int x = 0; x < target.width; ++x) colour_of_[x] = grille_ ? kGrillePitch * columns_[x] + x % kGrillePitch : columns_[x];
  sums_.assign(size_t(picture.width), 0);
  colours_.assign(size_t(picture.width) * (grille_ ? kGrillePitch : 1), 0);
  valid_ = true;
}

void CrtRenderer::FindChanges(const IndexedImage& picture, bool everything) {
  dirty_.clear();
  dirty_at_.assign(size_t(picture.height) + 1, 0);
  for (int r = 0; r < picture.height; ++r) {
    dirty_at_[r] = dirty_.size();
    if (everything) {
      dirty_.push_back({0, picture.width});
      continue;
    }
    const uint8_t* now = &picture.pixels[size_t(r) * picture.width];
    const uint8_t* before = &last_pixels_[size_t(r) * picture.width];
    for (int x = 0; x < picture.width; ++x) {
      if (now[x] == before[x]) continue;
      // Runs a few pixels apart are drawn as one.
      if (dirty_.size() > dirty_at_[r] && x - dirty_.back().end < kJoinGap) {
        dirty_.back().end = x + 1;
      } else {
        dirty_.push_back({x, x + 1});
      }
    }
  }
  dirty_at_[size_t(picture.height)] = dirty_.size();
}

void CrtRenderer::MergeRuns(const Row& row) {
  // Neighbouring output rows mostly see the same source rows.
  merged_rows_now_.clear();
  for (const Share& share : row.shares) merged_rows_now_.push_back(share.source_row);
  if (merged_rows_now_ == merged_rows_) return;
  merged_rows_.swap(merged_rows_now_);
  merged_.clear();
  for (const Share& share : row.shares)
    merged_.insert(merged_.end(), dirty_.begin() + std::ptrdiff_t(dirty_at_[share.source_row]),
                   dirty_.begin() + std::ptrdiff_t(dirty_at_[share.source_row + 1]));
  // Each source row's runs come left to right already.
  if (row.shares.size() > 1)
    std::sort(merged_.begin(), merged_.end(), [](const Run& a, const Run& b) { return a.begin < b.begin; });
  size_t kept = 0;
  for (const Run& run : merged_) {
    if (kept > 0 && run.begin <= merged_[kept - 1].end) {
      merged_[kept - 1].end = std::max(merged_[kept - 1].end, run.end);
    } else {
      merged_[kept++] = run;
    }
  }
  merged_.resize(kept);
}

void CrtRenderer::PackPalette(const IndexedImage& picture) {
  for (Row& row : rows_)
    for (Share& share : row.shares)
      for (int i = 0; i < 256; ++i) {
        const Rgb8& colour = picture.palette[i];
        share.packed[i] = uint64_t(share.light[colour[0]]) | uint64_t(share.light[colour[1]]) << kChannelBits |
                          uint64_t(share.light[colour[2]]) << (2 * kChannelBits);
      }
}

void CrtRenderer::DrawRun(const IndexedImage& picture, const Row& row, const Run& run, uint32_t* out) {
  // No more than two beams light any point, each at most 1: a channel's sum
  // stays under 2 x 65280 plus rounding, far from the next channel's bits.
  constexpr uint64_t kChannel = (uint64_t(1) << kChannelBits) - 1;
  uint64_t* const sums = &sums_[size_t(run.begin)];
  std::fill(sums, sums + (run.end - run.begin), uint64_t(0));
  for (const Share& share : row.shares) {
    const uint8_t* pixels = &picture.pixels[size_t(share.source_row) * picture.width];
    for (int x = run.begin; x < run.end; ++x) sums[x - run.begin] += share.packed[pixels[x]];
  }
  if (!grille_) {
    for (int x = run.begin; x < run.end; ++x) {
      const uint64_t sum = sums[x - run.begin];
      const uint32_t r = std::min<uint32_t>(255, uint32_t(((sum & kChannel) + 128) >> 8));
      const uint32_t g = std::min<uint32_t>(255, uint32_t((((sum >> kChannelBits) & kChannel) + 128) >> 8));
      const uint32_t b = std::min<uint32_t>(255, uint32_t((((sum >> (2 * kChannelBits)) & kChannel) + 128) >> 8));
      colours_[x] = Pixel(r, g, b);
    }
  } else {
    // The light clipped at 1 first, then each stripe's factor, clipped again.
    constexpr uint64_t kFull = 255 * 256;
    const auto scaled = [](uint64_t light, uint32_t factor) {
      return std::min<uint32_t>(255, uint32_t((light * factor + (uint64_t(1) << 23)) >> 24));
    };
    for (int x = run.begin; x < run.end; ++x) {
      const uint64_t sum = sums[x - run.begin];
      const uint64_t r = std::min(kFull, sum & kChannel), g = std::min(kFull, (sum >> kChannelBits) & kChannel),
                     b = std::min(kFull, (sum >> (2 * kChannelBits)) & kChannel);
      for (int stripe = 0; stripe < kGrillePitch; ++stripe) {
        const std::array<uint32_t, 3>& f = grille_factor_[stripe];
        colours_[size_t(kGrillePitch) * x + stripe] = Pixel(scaled(r, f[0]), scaled(g, f[1]), scaled(b, f[2]));
      }
    }
  }
  // Out to the target's columns that sample these source columns.
  const int first = column_start_[run.begin], end = column_start_[run.end];
  for (int x = first; x < end; ++x) out[x] = colours_[colour_of_[x]];
  drawn_left_ = std::min(drawn_left_, first);
  drawn_right_ = std::max(drawn_right_, end);
}

uint32_t CrtRenderer::Pixel(uint32_t r, uint32_t g, uint32_t b) const {
  return order_ == PixelOrder::kRgbaBytes ? 0xFF000000u | b << 16 | g << 8 | r : r << 16 | g << 8 | b;
}

bool CrtRenderer::Draw(const IndexedImage& picture, const Rect& target, uint32_t* out, int pitch_pixels) {
  drawn_ = Rect{};
  if (picture.pixels.empty() || target.width <= 0 || target.height <= 0) return false;
  const bool same_shape = valid_ && target == target_ && Size{picture.width, picture.height} == source_ &&
                          last_pixels_.size() == picture.pixels.size();
  if (!same_shape) Prepare(picture, target);
  const bool same_palette = same_shape && last_palette_ == picture.palette;
  if (!same_palette) PackPalette(picture);
  FindChanges(picture, !same_palette);
  merged_rows_.clear();
  int first = target.height, last = -1;
  drawn_left_ = target.width;
  drawn_right_ = 0;
  for (int y = 0; y < target.height; ++y) {
    const Row& row = rows_[y];
    uint32_t* line = out + size_t(target.y + y) * pitch_pixels + target.x;
    if (row.shares.empty()) {
      // Beyond every beam: black, drawn once.
      if (same_palette) continue;
      std::fill(line, line + target.width, order_ == PixelOrder::kRgbaBytes ? 0xFF000000u : 0u);
      drawn_left_ = 0;
      drawn_right_ = target.width;
    } else {
      MergeRuns(row);
      if (merged_.empty()) continue;
      for (const Run& run : merged_) DrawRun(picture, row, run, line);
    }
    first = std::min(first, y);
    last = y;
  }
  const bool drawn = last >= 0;
  if (drawn) drawn_ = Rect{target.x + drawn_left_, target.y + first, drawn_right_ - drawn_left_, last - first + 1};
  last_pixels_ = picture.pixels;
  last_palette_ = picture.palette;
  return drawn;
}

}  // namespace hosts
