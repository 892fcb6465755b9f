/*
 * Reduces a picture to palette indices in one pass from pixels to keys and back. Pixels become
 * 18-bit keys of DAC levels, sorting the keys counts the distinct colours, and those not reserved
 * go through median cut and Lloyd's passes when they outnumber the free entries. A table with a
 * slot for every key carries the result: reserved colours are entered first, the others once their
 * entries are known, and the pixels are read through it last.
 */
#include "hosts/content/colour_reduction.h"

#include <algorithm>
#include <cmath>

#include "hosts/display/image.h"

namespace hosts {

namespace {

// A colour as an 18-bit key of three DAC levels.
using Key = std::uint32_t;
// Marks a table slot still without an entry. Real entries are 0 to 255, so it cannot clash with
// one; it is compared with slots, not keys, since 0xFFFF is also a possible key.
constexpr Key kNoEntry = 0xFFFF;

// Each level must be 0 to 63, or it spills into the next channel's bits: {1, 2, 3} gives 4096 +
// 128 + 3 = 4227.
Key KeyOf(const Rgb6& c) { return Key(c[0]) << 12 | Key(c[1]) << 6 | c[2]; }
Rgb6 ColourOf(Key key) { return {std::uint8_t(key >> 12), std::uint8_t(key >> 6 & 63), std::uint8_t(key & 63)}; }

// A distinct colour and its pixel count, at least 1, which keeps the weights divided by above
// zero.
struct Weighted {
  Rgb6 colour;
  long count;
};

// A half-open range of the shared colour vector. Sorting inside one box's range leaves the other
// boxes valid.
struct Box {
  std::size_t begin, end;
  double error;  // weighted squared distance of its colours to their mean
  int axis;      // the channel of widest spread
};

// The range must not be empty, as the sum is divided by its weight. Red 10 on three pixels and 20
// on one give (30 + 20) / 4 = 12.5.
std::array<double, 3> MeanOf(const std::vector<Weighted>& colours, std::size_t begin, std::size_t end) {
  std::array<double, 3> sum{};
  double weight = 0;
  for (std::size_t k = begin; k < end; ++k) {
    for (int c = 0; c < 3; ++c) sum[c] += double(colours[k].colour[c]) * colours[k].count;
    weight += double(colours[k].count);
  }
  for (double& s : sum) s /= weight;
  return sum;
}

// The spreads are sums, not averages, so a box covering many pixels has a larger error and is
// split sooner.
Box MakeBox(const std::vector<Weighted>& colours, std::size_t begin, std::size_t end) {
  const std::array<double, 3> mean = MeanOf(colours, begin, end);
  std::array<double, 3> spread{};
  for (std::size_t k = begin; k < end; ++k)
    for (int c = 0; c < 3; ++c) {
      const double d = colours[k].colour[c] - mean[c];
      spread[c] += d * d * double(colours[k].count);
    }
  const int axis = int(std::max_element(spread.begin(), spread.end()) - spread.begin());
  return Box{begin, end, spread[0] + spread[1] + spread[2], axis};
}

// Splits the box with the largest error at the weighted median of its widest
// channel until there are `wanted` boxes.
std::vector<Box> MedianCut(std::vector<Weighted>& colours, std::size_t wanted) {
  std::vector<Box> boxes{MakeBox(colours, 0, colours.size())};
  while (boxes.size() < wanted) {
    Box* widest = nullptr;
    for (Box& box : boxes)
      if (box.end - box.begin >= 2 && (!widest || box.error > widest->error)) widest = &box;
    // A box of two distinct colours has an error above zero, so this ends the loop once every box
    // holds a single colour.
    if (!widest || widest->error == 0) break;
    // Copied because the lower half overwrites *widest before the upper half needs box.end. That
    // write also comes before push_back, which may move the boxes and leave the pointer dangling.
    const Box box = *widest;
    const int axis = box.axis;
    // Ties broken by the whole colour (each is there once), so that every
    // standard library sorts alike and the maker page's WebAssembly
    // reduces as the native build does.
    std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
              [axis](const Weighted& a, const Weighted& b) {
                return a.colour[axis] != b.colour[axis] ? a.colour[axis] < b.colour[axis] : a.colour < b.colour;
              });
    long total = 0;
    for (std::size_t k = box.begin; k < box.end; ++k) total += colours[k].count;
    // Both halves keep at least one colour, since the split stays from begin + 1 to end - 1.
    // Counts 5, 1, 1, 1 split after the first; 1, 1, 1, 5 split before the last.
    std::size_t split = box.begin + 1;
    for (long below = colours[box.begin].count; split < box.end - 1 && below * 2 < total; ++split)
      below += colours[split].count;
    *widest = MakeBox(colours, box.begin, split);
    boxes.push_back(MakeBox(colours, split, box.end));
  }
  return boxes;
}

template <typename Colour>
double Distance(const Rgb6& a, const Colour& b) {
  double sum = 0;
  for (int c = 0; c < 3; ++c) sum += (a[c] - double(b[c])) * (a[c] - double(b[c]));
  return sum;
}

// The palette must not be empty. On a tie the lowest index wins.
template <typename Colour>
std::size_t Nearest(const Rgb6& colour, const std::vector<Colour>& palette) {
  std::size_t best = 0;
  double best_distance = Distance(colour, palette[0]);
  for (std::size_t k = 1; k < palette.size(); ++k)
    if (const double d = Distance(colour, palette[k]); d < best_distance) {
      best = k;
      best_distance = d;
    }
  return best;
}

// Lloyd's passes over the distinct colours, each weighted by its pixels.
void Refine(const std::vector<Weighted>& colours, std::vector<std::array<double, 3>>& centres, int passes) {
  // No centre has the index centres.size(), so the first pass counts every colour as moved and the
  // centres are updated at least once.
  std::vector<std::size_t> cluster(colours.size(), centres.size());
  for (int pass = 0; pass < passes; ++pass) {
    bool moved = false;
    for (std::size_t k = 0; k < colours.size(); ++k) {
      const std::size_t nearest = Nearest(colours[k].colour, centres);
      moved |= nearest != cluster[k];
      cluster[k] = nearest;
    }
    // The same clusters would give the same means again, so further passes would change nothing.
    if (!moved) break;
    std::vector<std::array<double, 3>> sums(centres.size(), {0, 0, 0});
    std::vector<double> weights(centres.size(), 0);
    for (std::size_t k = 0; k < colours.size(); ++k) {
      for (int c = 0; c < 3; ++c) sums[cluster[k]][c] += double(colours[k].colour[c]) * colours[k].count;
      weights[cluster[k]] += double(colours[k].count);
    }
    // A centre left without colours stays where it was.
    for (std::size_t j = 0; j < centres.size(); ++j)
      if (weights[j] > 0)
        for (int c = 0; c < 3; ++c) centres[j][c] = sums[j][c] / weights[j];
  }
}

// May return fewer than `wanted` colours. The vector is a copy because MedianCut reorders it, and
// the boxes' ranges hold only for that new order.
std::vector<Rgb6> Reduce(std::vector<Weighted> colours, std::size_t wanted, const ReductionOptions& options) {
  if (colours.size() <= wanted) {
    std::vector<Rgb6> exact;
    for (const Weighted& w : colours) exact.push_back(w.colour);
    return exact;
  }
  std::vector<std::array<double, 3>> centres;
  for (const Box& box : MedianCut(colours, wanted)) centres.push_back(MeanOf(colours, box.begin, box.end));
  Refine(colours, centres, options.refinement_passes);
  std::vector<Rgb6> palette;
  for (const auto& centre : centres) {
    Rgb6 level;
    for (int c = 0; c < 3; ++c) level[c] = std::uint8_t(std::clamp(std::lround(centre[c]), 0L, 63L));
    // Separate centres can round to one colour, as 11.6 and 12.4 both become 12; a second copy
    // would waste an entry.
    if (std::find(palette.begin(), palette.end(), level) == palette.end()) palette.push_back(level);
  }
  return palette;
}

// In ascending order, which the ranking by use relies on to hand out the low entries first.
std::vector<int> FreeEntries() {
  std::vector<int> free;
  for (int entry = 0; entry < 256; ++entry)
    if (std::none_of(kReservedEntries.begin(), kReservedEntries.end(),
                     [entry](const ReservedEntry& r) { return r.entry == entry; }))
      free.push_back(entry);
  return free;
}

}  // namespace

// The strict comparison gives a tie to the lower level.
std::uint8_t NearestLevel(std::uint8_t v) {
  std::uint8_t best = 0;
  for (std::uint8_t level = 1; level < 64; ++level)
    if (std::abs(int(Expand6To8(level)) - v) < std::abs(int(Expand6To8(best)) - v)) best = level;
  return best;
}

ReducedPicture ReduceColours(const RgbImage& image, const ReductionOptions& options) {
  // Worked out once for all 256 byte values, so that a pixel costs three lookups instead of three
  // searches.
  std::array<std::uint8_t, 256> level;
  for (int v = 0; v < 256; ++v) level[v] = NearestLevel(std::uint8_t(v));
  std::vector<Key> keys(image.rgb.size() / 3);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::uint8_t* rgb = &image.rgb[3 * k];
    keys[k] = KeyOf({level[rgb[0]], level[rgb[1]], level[rgb[2]]});
  }

  ReducedPicture reduced;
  std::vector<std::uint16_t> entry_of(1u << 18, kNoEntry);
  for (const ReservedEntry& reserved : kReservedEntries) {
    reduced.palette[reserved.entry] = reserved.colour;
    entry_of[KeyOf(reserved.colour)] = std::uint16_t(reserved.entry);
  }

  // The picture's other colours with their pixel counts.
  std::vector<Key> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  std::vector<Weighted> colours;
  for (std::size_t k = 0; k < sorted.size();) {
    std::size_t next = k;
    while (next < sorted.size() && sorted[next] == sorted[k]) ++next;
    // Reserved colours already have their slot and are left out, so they neither weigh on the
    // reduction nor use up a free entry.
    if (entry_of[sorted[k]] == kNoEntry) colours.push_back({ColourOf(sorted[k]), long(next - k)});
    k = next;
  }

  const std::vector<int> free = FreeEntries();
  std::vector<Rgb6> palette = colours.empty() ? std::vector<Rgb6>{} : Reduce(colours, free.size(), options);
  std::vector<long> uses(palette.size(), 0);
  std::vector<std::size_t> nearest(colours.size());
  for (std::size_t k = 0; k < colours.size(); ++k) {
    nearest[k] = Nearest(colours[k].colour, palette);
    uses[nearest[k]] += colours[k].count;
  }
  // The commonest colours first, so that they take the entries below 192.
  std::vector<std::size_t> order(palette.size());
  for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
  // Equal counts keep their palette order, so the result does not depend on the library's sort:
  // uses 5, 9, 5 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&uses](std::size_t a, std::size_t b) { return uses[a] > uses[b]; });
  std::vector<int> entry_for(palette.size());
  // The palette never has more colours than there are free entries, so free[rank] stays in range.
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    entry_for[order[rank]] = free[rank];
    reduced.palette[free[rank]] = palette[order[rank]];
  }
  // Keyed by the picture's colour, not the reduced one, so a mean that rounds to a reserved colour
  // still goes to its free entry. After this every key in the picture has an entry, and the
  // narrowing to a byte below loses nothing.
  for (std::size_t k = 0; k < colours.size(); ++k)
    entry_of[KeyOf(colours[k].colour)] = std::uint16_t(entry_for[nearest[k]]);

  reduced.pixels.resize(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) reduced.pixels[k] = std::uint8_t(entry_of[keys[k]]);
  return reduced;
}

}  // namespace hosts
