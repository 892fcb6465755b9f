#include "platform/pc/default_palettes.h"

namespace pc {

namespace {
// One hue ring: from blue through magenta, red, yellow, green and cyan back
// towards blue, each of the six legs in four steps between `low` and `high`.
void FillHueRing(DacColours& colours, int first, const std::array<uint8_t, 5>& levels) {
  // Each leg writes four of the five levels and leaves its end level to the next leg, so no corner
  // colour appears twice and a ring takes 6 * 4 = 24 entries. With levels 0, 16, 31, 47, 63 the
  // first leg gives red 0, 16, 31, 47 at full blue, and the second starts at (63, 0, 63).
  const uint8_t lo = levels[0];
  const uint8_t hi = levels[4];
  int n = first;
  // All legs share the running index `n`, so their order fixes which entry gets which hue.
  auto put = [&](uint8_t r, uint8_t g, uint8_t b) { colours[n++] = {r, g, b}; };
  for (int s = 0; s < 4; ++s) put(levels[s], lo, hi);      // red rises
  for (int s = 0; s < 4; ++s) put(hi, lo, levels[4 - s]);  // blue falls
  for (int s = 0; s < 4; ++s) put(hi, levels[s], lo);      // green rises
  for (int s = 0; s < 4; ++s) put(levels[4 - s], hi, lo);  // red falls
  for (int s = 0; s < 4; ++s) put(lo, hi, levels[s]);      // blue rises
  for (int s = 0; s < 4; ++s) put(lo, levels[4 - s], hi);  // green falls
}

DacColours MakeGraphicsDefaults() {
  DacColours c{};
  // Laid out as the table it is.
  // clang-format off
  constexpr std::array<Rgb6, 16> cga = {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                         {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                         {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                         {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};
  // clang-format on
  for (int i = 0; i < 16; ++i) c[i] = cga[i];
  constexpr std::array<uint8_t, 16> greys = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) c[16 + i] = {greys[i], greys[i], greys[i]};
  // Three groups of three share a peak of 63, 28 or 16; within a group the low level rises, which
  // makes the colours paler.
  constexpr std::array<std::array<uint8_t, 5>, 9> rings = {{{0, 16, 31, 47, 63},
                                                            {31, 39, 47, 55, 63},
                                                            {45, 49, 54, 58, 63},
                                                            {0, 7, 14, 21, 28},
                                                            {14, 17, 21, 24, 28},
                                                            {20, 22, 24, 26, 28},
                                                            {0, 4, 8, 12, 16},
                                                            {8, 10, 12, 14, 16},
                                                            {11, 12, 13, 15, 16}}};
  // Ring 0 fills entries 32-55 and ring 8 fills 224-247.
  for (int r = 0; r < 9; ++r) FillHueRing(c, 32 + 24 * r, rings[r]);
  return c;  // 248-255 stay black
}

DacColours MakeTextDefaults() {
  DacColours c{};
  for (int i = 0; i < 64; ++i) {
    // The high bit of a primary adds 42 and the low bit 21, giving 0, 21, 42 or 63. Entry 14h has
    // bits 4 and 2 set: red 42, green 21, blue 0, which is brown.
    auto level = [i](int high_bit, int low_bit) {
      return uint8_t(42 * ((i >> high_bit) & 1) + 21 * ((i >> low_bit) & 1));
    };
    c[i] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  return c;
}
}  // namespace

const DacColours& GraphicsModeDefaultColours() {
  static const DacColours colours = MakeGraphicsDefaults();
  return colours;
}

const DacColours& TextModeDefaultColours() {
  static const DacColours colours = MakeTextDefaults();
  return colours;
}

}  // namespace pc
