/*
 * Turns shade levels into palette indices and builds the 256 colours behind them. BuildPalette
 * paints the ramps from colour stops, then sets white and the reserved entries, and Finish blends
 * whatever is still unassigned. Drawing code and palette agree because both use the Ramp ranges in
 * the header, so moving a ramp there moves its colours and its pixels together.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace artwork {

// Scaling by count - 1 makes level 1 the last entry: in the red ramp, 1 to 31, level 0.5 gives 1 +
// 15 = 16.
std::uint8_t Ramp::At(double level) const {
  const double clamped = std::clamp(level, 0.0, 1.0);
  return static_cast<std::uint8_t>(first + std::lround(clamped * (count - 1)));
}

namespace {

struct Stop {
  double at;
  Rgb colour;
};

// Colours the ball sprite and the scroller dots are drawn with; they must keep these values.
constexpr std::pair<int, Rgb> kReservedEntries[] = {
    {0, {0, 0, 0}},      {32, {3, 6, 24}},    {40, {3, 7, 27}},    {41, {3, 7, 28}},    {48, {4, 8, 32}},
    {50, {4, 9, 34}},    {51, {4, 9, 36}},    {56, {4, 10, 38}},   {57, {5, 10, 40}},   {61, {5, 11, 42}},
    {67, {5, 12, 44}},   {70, {6, 12, 46}},   {74, {6, 13, 48}},   {77, {6, 13, 51}},   {81, {6, 14, 52}},
    {92, {9, 16, 55}},   {112, {13, 21, 59}}, {125, {16, 23, 57}}, {239, {43, 44, 23}}, {241, {46, 44, 24}},
    {243, {44, 46, 25}}, {245, {45, 45, 45}}, {247, {49, 49, 49}}, {249, {52, 52, 52}}, {251, {56, 56, 56}},
    {252, {54, 56, 63}}, {253, {58, 58, 58}},
};

// The difference is taken as int, so it may be negative when a channel falls from a to b.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

Rgb Mix(Rgb a, Rgb b, double t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }

// Stops must be in ascending order. The first stop at or past t is blended with the one before it:
// between stops at 0.5 and 1, t = 0.75 mixes them half and half. Past the last stop its colour is
// held.
Rgb Gradient(std::initializer_list<Stop> stops, double t) {
  const Stop* previous = stops.begin();
  for (const Stop& stop : stops) {
    // At the first stop, previous is that same stop, and the equality test avoids dividing by
    // zero.
    if (t <= stop.at)
      return stop.at == previous->at
                 ? stop.colour
                 : Mix(previous->colour, stop.colour, (t - previous->at) / (stop.at - previous->at));
    previous = &stop;
  }
  return previous->colour;
}

// Keeps a flag beside each colour, because an entry set to black looks the same as one never set.
class PaletteBuilder {
 public:
  void Set(int index, Rgb colour) {
    entries_[index] = colour;
    assigned_[index] = true;
  }

  // The ramp needs at least two entries, since the step divides by count - 1.
  void Paint(const Ramp& ramp, std::initializer_list<Stop> stops) {
    for (int i = 0; i < ramp.count; ++i)
      Set(ramp.first + i, Gradient(stops, static_cast<double>(i) / (ramp.count - 1)));
  }

  // Entries nobody asked for blend between their assigned neighbours, keeping the palette smooth.
  Palette Finish() const {
    Palette out = entries_;
    for (int i = 0; i < 256; ++i) {
      if (assigned_[i]) continue;
      // Both searches end because BuildPalette sets entries 0 and 255. Entry 44, for example, lies
      // between the reserved 41 and 48 and is blended at 3/7.
      int below = i;
      while (!assigned_[below]) --below;
      int above = i;
      while (!assigned_[above]) ++above;
      out[i] = Mix(entries_[below], entries_[above], static_cast<double>(i - below) / (above - below));
    }
    return out;
  }

 private:
  Palette entries_{};
  std::array<bool, 256> assigned_{};
};

}  // namespace

Palette BuildPalette() {
  PaletteBuilder builder;
  builder.Paint(kRedRamp, {{0.0, {5, 0, 1}},
                           {0.18, {22, 0, 2}},
                           {0.4, {44, 4, 0}},
                           {0.58, {60, 14, 0}},
                           {0.74, {63, 32, 0}},
                           {0.88, {63, 50, 10}},
                           {1.0, {63, 62, 42}}});
  builder.Paint(kNavyRamp, {{0.0, {1, 1, 7}}, {1.0, {3, 6, 23}}});
  builder.Paint(kOutlineBlueRamp, {{0.0, {6, 10, 38}}, {0.5, {16, 28, 60}}, {0.85, {38, 50, 63}}, {1.0, {56, 60, 63}}});
  builder.Paint(kGreenRamp, {{0.0, {0, 6, 0}},
                             {0.2, {4, 22, 2}},
                             {0.42, {12, 40, 4}},
                             {0.65, {30, 56, 8}},
                             {0.85, {48, 63, 24}},
                             {1.0, {60, 63, 50}}});
  builder.Paint(kShadowRamp, {{0.0, {3, 0, 5}}, {1.0, {12, 2, 16}}});
  builder.Paint(kGreyRamp, {{0.0, {2, 2, 2}}, {1.0, {63, 63, 63}}});
  builder.Paint(kSteelRamp, {{0.0, {3, 3, 6}}, {1.0, {58, 60, 63}}});
  builder.Set(kWhite, {63, 63, 63});
  // The ramps stay clear of these indices, navy taking 33 to 39 between 32 and 40. Setting them
  // last means a reserved colour wins if a ramp is ever widened over it.
  for (const auto& [index, colour] : kReservedEntries) builder.Set(index, colour);
  return builder.Finish();
}

}  // namespace artwork
