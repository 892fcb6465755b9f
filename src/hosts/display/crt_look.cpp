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

CrtRenderer::CrtRenderer(PixelOrder order) {
  if (order == PixelOrder::kRgbaBytes) {
    alpha_ = 0xFF000000u;
    red_shift_ = 0;
    blue_shift_ = 16;
  }
}

void CrtRenderer::SetLook(Look look) {
  grille_ = look == Look::kCrtGrille;
  own_factor_ = uint32_t(std::lround(GrilleFactor(0, 0) * 32768));
  other_factor_ = uint32_t(std::lround(GrilleFactor(0, 1) * 32768));
  valid_ = false;
}

int CrtRenderer::TableFor(const std::array<uint16_t, 256>& light) {
  // Equal tables recur with the period of output rows to scan lines (12
  // rows at 1280x960); looking further back would only make sizes without
  // a short period slow to prepare.
  constexpr size_t kLookBack = 128;
  for (size_t t = tables_.size(); t-- > 0 && t + kLookBack >= tables_.size();)
    if (tables_[t].light == light) return int(t);
  tables_.push_back(Table{light, {}, {}});
  return int(tables_.size()) - 1;
}

void CrtRenderer::Prepare(const IndexedImage& picture, const Rect& target) {
  target_ = target;
  source_ = Size{picture.width, picture.height};
  const int per_row = ScanLinesPerRow(picture.height);
  const int lines = picture.height * per_row;
  // A beam reaches this far from its line's centre.
  const double reach = 0.5 + kCrtEdge / 2;
  tables_.clear();
  rows_.assign(size_t(std::max(0, target.height)), Row{});
  for (int y = 0; y < target.height; ++y) {
    const double top = double(y) * lines / target.height;
    const double bottom = double(y + 1) * lines / target.height;
    const int first = std::max(0, int(std::floor(top - reach)));
    const int last = std::min(lines - 1, int(std::floor(bottom + reach)));
    // Per source row, its scan lines' light over this output row.
    std::vector<std::pair<int, std::array<uint16_t, 256>>> lights;
    for (int line = first; line <= last; ++line) {
      const int source_row = line / per_row;
      const double centre = line + 0.5;
      std::array<uint16_t, 256> light{};
      bool lit = false;
      for (int level = 0; level < 256; ++level) {
        const double l = ScanLineLight(level / 255.0, top - centre, bottom - centre) / (bottom - top);
        light[level] = uint16_t(std::lround(std::min(1.0, l) * kFullScale));
        lit = lit || light[level] != 0;
      }
      if (!lit) continue;
      // Both scan lines of a graphics row take one look-up: their light
      // added, at most the full scale, beyond which the sum is white anyway.
      if (!lights.empty() && lights.back().first == source_row) {
        for (int level = 0; level < 256; ++level)
          lights.back().second[level] =
              uint16_t(std::min<uint32_t>(uint32_t(kFullScale), uint32_t(lights.back().second[level]) + light[level]));
      } else {
        lights.emplace_back(source_row, light);
      }
    }
    Row& row = rows_[y];
    for (const auto& [source_row, light] : lights) row.shares.push_back(Share{source_row, TableFor(light)});
    // Equal rows are neighbours: within the few of one scan line pair.
    for (int above = y - 1; above >= 0 && above >= y - 16 && !row.shares.empty(); --above)
      if (rows_[above].shares == row.shares) {
        row.same_as = rows_[above].same_as >= 0 ? rows_[above].same_as : above;
        break;
      }
  }
  column_start_.assign(size_t(picture.width) + 1, target.width);
  for (int x = target.width - 1; x >= 0; --x) {
    const int sx = int(int64_t(2 * x + 1) * picture.width / (2 * int64_t(target.width)));
    column_start_[sx] = x;
  }
  for (int sx = picture.width - 1; sx >= 0; --sx)
    column_start_[sx] = std::min(column_start_[sx], column_start_[sx + 1]);
  stripe_.resize(size_t(std::max(0, target.width)));
  for (int x = 0; x < target.width; ++x) stripe_[x] = uint8_t(x % kGrillePitch);
  valid_ = true;
}

void CrtRenderer::PackPalette(const IndexedImage& picture) {
  const int per_pixel = grille_ ? kGrillePitch : 1;
  for (Table& table : tables_) {
    table.colours.resize(size_t(256) * per_pixel);
    for (int i = 0; i < 256; ++i) {
      const Rgb8& colour = picture.palette[i];
      table.packed[i] = uint64_t(table.light[colour[0]]) | uint64_t(table.light[colour[1]]) << kChannelBits |
                        uint64_t(table.light[colour[2]]) << (2 * kChannelBits);
      Colours(table.packed[i], &table.colours[size_t(i) * per_pixel]);
    }
  }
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
      // Most of a row is as before: eight pixels at a time past it.
      if (x % 8 == 0 && x + 8 <= picture.width) {
        uint64_t a, b;
        std::memcpy(&a, now + x, 8);
        std::memcpy(&b, before + x, 8);
        if (a == b) {
          x += 7;
          continue;
        }
      }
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

inline void CrtRenderer::Colours(uint64_t sum, uint32_t* colours) const {
  // No more than two beams light any point, each at most 1: a channel's sum
  // stays under 2 x 65280 plus rounding, far from the next channel's bits.
  constexpr uint64_t kChannel = (uint64_t(1) << kChannelBits) - 1;
  constexpr uint64_t kHalfStep = 128 | uint64_t(128) << kChannelBits | uint64_t(128) << (2 * kChannelBits);
  constexpr uint32_t kFull = 255 * 256;
  if (!grille_) {
    // Rounded to 8 bits, at most 255.
    const uint64_t rounded = sum + kHalfStep;
    colours[0] = Pixel(std::min<uint32_t>(255, uint32_t((rounded & kChannel) >> 8)),
                       std::min<uint32_t>(255, uint32_t(((rounded >> kChannelBits) & kChannel) >> 8)),
                       std::min<uint32_t>(255, uint32_t(((rounded >> (2 * kChannelBits)) & kChannel) >> 8)));
    return;
  }
  // The light clipped at 1 first, then each stripe's factor, clipped again:
  // a channel has one value on its own stripe and one on the two others.
  const uint32_t light[3] = {std::min(kFull, uint32_t(sum & kChannel)),
                             std::min(kFull, uint32_t((sum >> kChannelBits) & kChannel)),
                             std::min(kFull, uint32_t((sum >> (2 * kChannelBits)) & kChannel))};
  uint32_t own[3], other[3];
  for (int ch = 0; ch < 3; ++ch) {
    own[ch] = std::min<uint32_t>(255, (light[ch] * own_factor_ + (uint32_t(1) << 22)) >> 23);
    other[ch] = std::min<uint32_t>(255, (light[ch] * other_factor_ + (uint32_t(1) << 22)) >> 23);
  }
  colours[0] = Pixel(own[0], other[1], other[2]);
  colours[1] = Pixel(other[0], own[1], other[2]);
  colours[2] = Pixel(other[0], other[1], own[2]);
}

template <int kShares>
void CrtRenderer::DrawColumns(const Row& row, const uint8_t* const* pixels, const Run& run, uint32_t* out) const {
  const int n = kShares > 0 ? kShares : int(row.shares.size());
  const int per_pixel = grille_ ? kGrillePitch : 1;
  uint32_t colours[kGrillePitch];
  const uint64_t* packed[kShares > 0 ? kShares : 1];
  if (kShares > 1)
    for (int k = 0; k < n; ++k) packed[k] = tables_[size_t(row.shares[k].table)].packed.data();
  for (int sx = run.begin; sx < run.end; ++sx) {
    const uint32_t* c = colours;
    if (kShares == 1) {
      // One source row: its pixel's colours come from the table whole.
      c = &tables_[size_t(row.shares[0].table)].colours[size_t(pixels[0][sx]) * per_pixel];
    } else {
      uint64_t sum = 0;
      if (kShares > 1) {
        for (int k = 0; k < kShares; ++k) sum += packed[k][pixels[k][sx]];
      } else {
        for (int k = 0; k < n; ++k) sum += tables_[size_t(row.shares[k].table)].packed[pixels[k][sx]];
      }
      Colours(sum, colours);
    }
    const int first = column_start_[sx], end = column_start_[sx + 1];
    if (!grille_) {
      const uint32_t colour = c[0];
      for (int x = first; x < end; ++x) out[x] = colour;
    } else {
      for (int x = first; x < end; ++x) out[x] = c[stripe_[x]];
    }
  }
}

void CrtRenderer::DrawRun(const IndexedImage& picture, const Row& row, const Run& run, uint32_t* out) {
  const int shares = int(row.shares.size());
  share_pixels_.resize(size_t(shares));
  const uint8_t** pixels = share_pixels_.data();
  for (int k = 0; k < shares; ++k) pixels[k] = &picture.pixels[size_t(row.shares[k].source_row) * picture.width];
  switch (shares) {
    case 1: DrawColumns<1>(row, pixels, run, out); break;
    case 2: DrawColumns<2>(row, pixels, run, out); break;
    case 3: DrawColumns<3>(row, pixels, run, out); break;
    default: DrawColumns<0>(row, pixels, run, out); break;
  }
  drawn_left_ = std::min(drawn_left_, column_start_[run.begin]);
  drawn_right_ = std::max(drawn_right_, column_start_[run.end]);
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
  const auto line_of = [&](int y) { return out + size_t(target.y + y) * pitch_pixels + target.x; };
  for (int y = 0; y < target.height; ++y) {
    const Row& row = rows_[y];
    uint32_t* line = line_of(y);
    if (row.shares.empty()) {
      // Beyond every beam: black, drawn once.
      if (same_palette) continue;
      std::fill(line, line + target.width, alpha_);
      drawn_left_ = 0;
      drawn_right_ = target.width;
    } else {
      MergeRuns(row);
      if (merged_.empty()) continue;
      if (row.same_as >= 0) {
        // Drawn above in this picture, over the same runs.
        const uint32_t* same = line_of(row.same_as);
        for (const Run& run : merged_) {
          const int from = column_start_[run.begin], to = column_start_[run.end];
          std::memcpy(line + from, same + from, size_t(to - from) * sizeof(uint32_t));
        }
      } else {
        for (const Run& run : merged_) DrawRun(picture, row, run, line);
      }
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
