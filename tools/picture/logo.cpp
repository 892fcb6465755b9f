#include "logo.h"

#include <numbers>
#include <string>

#include "bevelled_lettering.h"
#include "block_letters.h"
#include "palette.h"
#include "sparkle.h"

namespace artwork {

namespace {

const Area kLogoArea{8, 5, 304, 55};

struct WordLayout {
  std::string text;
  double left;
  double top;
  double cap_height;
  double stretch;  // horizontal scale relative to the cap height
  double slant;    // rightward lean per row of height
  double spacing;  // pixels between letters
};

double Advance(const WordLayout& layout, char c) {
  return LetterShape(c).width * layout.cap_height / 100.0 * layout.stretch + layout.spacing;
}

// Width from the foot of the first letter to the top of the last, slant included.
double WordWidth(const WordLayout& layout) {
  double width = layout.slant * layout.cap_height - layout.spacing;
  for (char c : layout.text) width += Advance(layout, c);
  return width;
}

void AddWord(SupersampledMask& mask, const WordLayout& layout, const Affine& placement) {
  const double scale = layout.cap_height / 100.0;
  double x = layout.left;
  for (char c : layout.text) {
    const Affine to_canvas{
        scale * layout.stretch, -layout.slant * scale, x + layout.slant * layout.cap_height, 0, scale, layout.top};
    mask.Fill(Transformed(LetterShape(c).shape, to_canvas.Then(placement)));
    x += Advance(layout, c);
  }
}

const WordLayout kBoardName{"VORLYNX", 9.5, 6.0, 33.5, 1.05, 0.2, 4.0};
// Laid out at the origin, then moved and tilted into place.
const WordLayout kStamp{"BBS", 0.0, 0.0, 20.0, 1.0, 0.2, 2.5};

void DrawBoardName(Canvas& canvas) {
  SupersampledMask mask(Canvas::kWidth, Canvas::kHeight);
  AddWord(mask, kBoardName, Affine::Translation(0, 0));
  PaintShadow(canvas, kLogoArea, mask, 3, 2, kShadowRamp);
  // Hot yellow along the tops cooling to deep red at the feet.
  const BevelStyle fire{.ramp = kRedRamp,
                        .top = kBoardName.top,
                        .height = kBoardName.cap_height,
                        .body = LevelCurve({{0.0, 0.98}, {0.3, 0.8}, {0.65, 0.55}, {1.0, 0.36}}),
                        .bevel_width = 2.0,
                        .bevel_strength = 0.3,
                        .rim_level = 0.1};
  PaintBevelled(canvas, kLogoArea, mask, fire);
}

void DrawStamp(Canvas& canvas) {
  const double width = WordWidth(kStamp);
  const double right = 301.0;
  const double top = 30.0;
  const double tilt = -8.0 * std::numbers::pi / 180.0;
  const Point centre{right - width / 2, top + kStamp.cap_height / 2};
  const Affine placement = Affine::Translation(right - width, top).Then(Affine::Rotation(tilt, centre));
  SupersampledMask mask(Canvas::kWidth, Canvas::kHeight);
  AddWord(mask, kStamp, placement);
  // A black gap cut into the red keeps the stamp readable where it overlaps.
  KnockOut(canvas, kLogoArea, mask, 2);
  // The tilt lifts the right end, so the gradient spans a few rows more than the letters.
  const BevelStyle lime{.ramp = kGreenRamp,
                        .top = top - 3,
                        .height = kStamp.cap_height + 6,
                        .body = LevelCurve({{0.0, 0.95}, {0.45, 0.7}, {1.0, 0.35}}),
                        .bevel_width = 1.5,
                        .bevel_strength = 0.3,
                        .rim_level = 0.08};
  PaintBevelled(canvas, kLogoArea, mask, lime);
}

}  // namespace

void DrawLogo(Canvas& canvas) {
  DrawBoardName(canvas);
  DrawStamp(canvas);
  // Glints on the top corners of the V and the R.
  DrawSparkle(canvas, {20, 9}, 3);
  DrawSparkle(canvas, {96, 10}, 3);
}

}  // namespace artwork
