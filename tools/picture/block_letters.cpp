/*
 * Holds the block capitals as polygons and looks them up by character. Each entry gives the
 * advance width, then a list of outlines and a list of inner contours, which only O, R and B have.
 * A letter may be built from several overlapping outlines, so strokes join without a seam.
 */
#include "block_letters.h"

#include <map>
#include <stdexcept>

namespace artwork {

namespace {

Polygon Box(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Vertical strokes are 26 units, horizontal bars 20-22, outer corners cut by 18-20.
std::map<char, BlockLetter> MakeLetters() {
  std::map<char, BlockLetter> letters;
  letters['V'] = {100, {{{{0, 0}, {28, 0}, {50, 61}, {72, 0}, {100, 0}, {64, 100}, {36, 100}}}, {}}};
  // The inner contour runs from 26 to 74 across and 22 to 78 down, which leaves sides of 26 units
  // and bars of 22.
  letters['O'] = {100,
                  {{{{20, 0}, {80, 0}, {100, 20}, {100, 80}, {80, 100}, {20, 100}, {0, 80}, {0, 20}}},
                   {{{32, 22}, {68, 22}, {74, 28}, {74, 72}, {68, 78}, {32, 78}, {26, 72}, {26, 28}}}}};
  // The leg starts at 52, above the bowl's lower edge at 58, so the two overlap. The counter
  // begins at 26, flush with the stem.
  letters['R'] = {98,
                  {{{{0, 0}, {78, 0}, {96, 18}, {96, 42}, {80, 58}, {0, 58}},
                    Box(0, 0, 26, 100),
                    {{44, 52}, {72, 52}, {98, 100}, {70, 100}}},
                   {{{26, 21}, {66, 21}, {70, 25}, {70, 35}, {66, 39}, {26, 39}}}}};
  // L advances less than its foot is long, so the next letter's arm overhangs the foot.
  letters['L'] = {68, {{Box(0, 0, 26, 100), {{0, 78}, {82, 78}, {82, 100}, {0, 100}}}, {}}};
  letters['Y'] = {100,
                  {{{{0, 0}, {30, 0}, {50, 34}, {70, 0}, {100, 0}, {63, 58}, {63, 100}, {37, 100}, {37, 58}}}, {}}};
  // The diagonal is 32 units wide along the top and runs corner to corner, overlapping both stems.
  letters['N'] = {96, {{Box(0, 0, 26, 100), Box(70, 0, 96, 100), {{0, 0}, {32, 0}, {96, 100}, {64, 100}}}, {}}};
  letters['X'] = {100, {{{{0, 0}, {30, 0}, {100, 100}, {70, 100}}, {{70, 0}, {100, 0}, {30, 100}, {0, 100}}}, {}}};
  letters['B'] = {94,
                  {{{{0, 0}, {74, 0}, {90, 16}, {90, 34}, {82, 45}, {94, 56}, {94, 84}, {78, 100}, {0, 100}}},
                   {{{26, 20}, {60, 20}, {64, 24}, {64, 36}, {60, 40}, {26, 40}},
                    {{26, 58}, {64, 58}, {68, 62}, {68, 76}, {64, 80}, {26, 80}}}}};
  // One outline of 16 points, clockwise on screen from the top left. The three bars span 0 to 22,
  // 39 to 61 and 78 to 100, so each is 22 units high.
  letters['S'] = {92,
                  {{{{20, 0},
                     {92, 0},
                     {92, 22},
                     {26, 22},
                     {26, 39},
                     {72, 39},
                     {92, 59},
                     {92, 80},
                     {72, 100},
                     {0, 100},
                     {0, 78},
                     {66, 78},
                     {66, 61},
                     {20, 61},
                     {0, 41},
                     {0, 20}}},
                   {}}};
  return letters;
}

}  // namespace

// The table is built on the first call and then kept, so the returned reference stays valid until
// the program exits. A character without a shape throws.
const BlockLetter& LetterShape(char c) {
  static const std::map<char, BlockLetter> kLetters = MakeLetters();
  const auto found = kLetters.find(c);
  if (found == kLetters.end()) throw std::invalid_argument(std::string("no block letter for '") + c + "'");
  return found->second;
}

}  // namespace artwork
