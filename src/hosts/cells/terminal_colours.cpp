/*
 * Turns RGB colours into the numbers a terminal understands and those numbers into SGR parameters.
 * TerminalColour picks a packed value or the nearest palette entry by squared RGB distance; the
 * Append functions must then be given the same depth, because a number means different things at
 * different depths. The environment checks decide beforehand whether the terminal is usable and
 * which depth suits it.
 */
#include "hosts/cells/terminal_colours.h"

#include <cstdlib>
#include <cstring>

namespace hosts {

namespace {
// The 16 ANSI colours as VGA text mode shows them, in ANSI order.
constexpr Rgb8 kAnsi16[16] = {{0, 0, 0},     {170, 0, 0},    {0, 170, 0},    {170, 85, 0},
                              {0, 0, 170},   {170, 0, 170},  {0, 170, 170},  {170, 170, 170},
                              {85, 85, 85},  {255, 85, 85},  {85, 255, 85},  {255, 255, 85},
                              {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255}};

// The levels of xterm's 6x6x6 colour cube.
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

int DistanceSquared(const Rgb8& a, int r, int g, int b) {
  const int dr = a[0] - r, dg = a[1] - g, db = a[2] - b;
  return dr * dr + dg * dg + db * db;
}

// On a tie the lower level stays: 115 is 20 away from both 95 and 135 and gives level 1.
int NearestCubeLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
  return best;
}

// Tries the nearest cube entry, then lets a strictly closer grey replace it. For 128, 128, 128 the
// cube offers 102 (level 135, distance 147), but grey step 12 is exactly 128, so the result is
// 244.
uint32_t Nearest256(const Rgb8& rgb) {
  const int r = NearestCubeLevel(rgb[0]), g = NearestCubeLevel(rgb[1]), b = NearestCubeLevel(rgb[2]);
  uint32_t best = uint32_t(16 + 36 * r + 6 * g + b);
  int best_distance = DistanceSquared(rgb, kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
  // The grey ramp 232-255: 8, 18, ..., 238.
  for (int i = 0; i < 24; ++i) {
    const int level = 8 + 10 * i;
    const int distance = DistanceSquared(rgb, level, level, level);
    if (distance < best_distance) best = uint32_t(232 + i), best_distance = distance;
  }
  return best;
}

// Of the first `count` ANSI colours.
uint32_t NearestAnsi(const Rgb8& rgb, uint32_t count) {
  // A count of 8 leaves out the bright half: pure white then becomes colour 7, the light grey.
  uint32_t best = 0;
  int best_distance = DistanceSquared(rgb, kAnsi16[0][0], kAnsi16[0][1], kAnsi16[0][2]);
  for (uint32_t i = 1; i < count; ++i) {
    const int distance = DistanceSquared(rgb, kAnsi16[i][0], kAnsi16[i][1], kAnsi16[i][2]);
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

void Append(std::string& out, uint32_t colour, ColourDepth depth, int base) {
  // No separator directly after the opening bracket; a background following a foreground in the
  // same code gets one.
  if (!out.empty() && out.back() != '[') out += ';';
  // Tested before the depth, since this marker is not a palette index and in 24-bit form would
  // come out as black.
  if (colour == kDefaultColour) {
    out += std::to_string(base + 9);
  } else if (depth == ColourDepth::kTrueColour) {
    out += std::to_string(base + 8) + ";2;" + std::to_string((colour >> 16) & 0xFF) + ';' +
           std::to_string((colour >> 8) & 0xFF) + ';' + std::to_string(colour & 0xFF);
  } else if (depth == ColourDepth::k256) {
    out += std::to_string(base + 8) + ";5;" + std::to_string(colour);
  } else {
    // With base 30, colour 3 becomes 33 and colour 12 becomes 94; with base 40, colour 12 becomes
    // 104.
    out += std::to_string((colour < 8 ? base : base + 60) + int(colour & 7));
  }
}
}  // namespace

std::string WhyTerminalCannotPlay(const char* term, bool colours_given) {
  const std::string name = term ? term : "";
  if (name.empty()) return "TERM is not set, so the terminal may not even move its cursor";
  if (name == "dumb" || name == "unknown") return "TERM=" + name + " cannot move its cursor";
  const bool mono = name.ends_with("-mono") || name.ends_with("-m");
  bool vt = false;
  // Matches the name alone or with a dash suffix, so vt100-w counts but vt1000 does not.
  for (const char* plain : {"vt52", "vt100", "vt102", "vt220", "vt320", "vt420"})
    vt = vt || name == plain || name.starts_with(std::string(plain) + "-");
  // colours_given lifts only this objection; the cursor checks above still stand.
  if ((mono || vt) && !colours_given) return "TERM=" + name + " has no colours (--colors says otherwise)";
  return "";
}

ColourDepth DetectColourDepth(const char* term, const char* colorterm) {
  // Comes first, so COLORTERM cannot raise the depth on the Linux console.
  if (term && std::strcmp(term, "linux") == 0) return ColourDepth::k16;
  if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return ColourDepth::kTrueColour;
  return ColourDepth::k256;
}

uint32_t TerminalColour(const Rgb8& rgb, ColourDepth depth) {
  switch (depth) {
    // The top byte stays zero, so no real colour can equal kDefaultColour.
    case ColourDepth::kTrueColour: return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    case ColourDepth::k256: return Nearest256(rgb);
    case ColourDepth::k16: return NearestAnsi(rgb, 16);
    case ColourDepth::k8: return NearestAnsi(rgb, 8);
  }
  return 0;
}

void AppendForeground(std::string& out, uint32_t colour, ColourDepth depth) { Append(out, colour, depth, 30); }
void AppendBackground(std::string& out, uint32_t colour, ColourDepth depth) { Append(out, colour, depth, 40); }

}  // namespace hosts
