#include "logo.h"

#include <numbers>
#include <string>

#include "bevelled_lettering.h"
#include "block_letters.h"
#include "palette.h"
#include "sparkle.h"

namespace picture {

namespace {

const Area logoArea{8, 5, 304, 55};

struct WordLayout {
  std::string text;
  double left;
  double top;
  double capHeight;
  double stretch;  // horizontal scale relative to the cap height
  double slant;    // rightward lean per row of height
  double spacing;  // pixels between letters
};

double advance(const WordLayout& layout, char c) {
  return blockLetter(c).width * layout.capHeight / 100.0 * layout.stretch + layout.spacing;
}

// Width from the foot of the first letter to the top of the last, slant included.
double wordWidth(const WordLayout& layout) {
  double width = layout.slant * layout.capHeight - layout.spacing;
  for (char c : layout.text) width += advance(layout, c);
  return width;
}

void addWord(SupersampledMask& mask, const WordLayout& layout, const Affine& placement) {
  const double scale = layout.capHeight / 100.0;
  double x = layout.left;
  for (char c : layout.text) {
    const Affine toCanvas{
        scale * layout.stretch, -layout.slant * scale, x + layout.slant * layout.capHeight, 0, scale, layout.top};
    mask.fill(transformed(blockLetter(c).shape, toCanvas.then(placement)));
    x += advance(layout, c);
  }
}

const WordLayout boardName{"VORLYNX", 9.5, 6.0, 33.5, 1.05, 0.2, 4.0};
// Laid out at the origin, then moved and tilted into place.
const WordLayout stamp{"BBS", 0.0, 0.0, 20.0, 1.0, 0.2, 2.5};

void drawBoardName(Canvas& canvas) {
  SupersampledMask mask(Canvas::width, Canvas::height);
  addWord(mask, boardName, Affine::translation(0, 0));
  paintShadow(canvas, logoArea, mask, 3, 2, shadowRamp);
  // Hot yellow along the tops cooling to deep red at the feet.
  const BevelStyle fire{.ramp = redRamp,
                        .top = boardName.top,
                        .height = boardName.capHeight,
                        .body = LevelCurve({{0.0, 0.98}, {0.3, 0.8}, {0.65, 0.55}, {1.0, 0.36}}),
                        .bevelWidth = 2.0,
                        .bevelStrength = 0.3,
                        .rimLevel = 0.1};
  paintBevelled(canvas, logoArea, mask, fire);
}

void drawStamp(Canvas& canvas) {
  const double width = wordWidth(stamp);
  const double right = 301.0;
  const double top = 30.0;
  const double tilt = -8.0 * std::numbers::pi / 180.0;
  const Point centre{right - width / 2, top + stamp.capHeight / 2};
  const Affine placement = Affine::translation(right - width, top).then(Affine::rotation(tilt, centre));
  SupersampledMask mask(Canvas::width, Canvas::height);
  addWord(mask, stamp, placement);
  // A black gap cut into the red keeps the stamp readable where it overlaps.
  knockOut(canvas, logoArea, mask, 2);
  // The tilt lifts the right end, so the gradient spans a few rows more than the letters.
  const BevelStyle lime{.ramp = greenRamp,
                        .top = top - 3,
                        .height = stamp.capHeight + 6,
                        .body = LevelCurve({{0.0, 0.95}, {0.45, 0.7}, {1.0, 0.35}}),
                        .bevelWidth = 1.5,
                        .bevelStrength = 0.3,
                        .rimLevel = 0.08};
  paintBevelled(canvas, logoArea, mask, lime);
}

}  // namespace

void drawLogo(Canvas& canvas) {
  drawBoardName(canvas);
  drawStamp(canvas);
  // Glints on the top corners of the V and the R.
  drawSparkle(canvas, {20, 9}, 3);
  drawSparkle(canvas, {96, 10}, 3);
}

}  // namespace picture
