/*
 * Sets one line of bitmap text and paints it as hollow lettering. Body pixels take a navy ramp
 * that brightens downwards, empty pixels touching a body take a blue ramp that darkens downwards,
 * and the rest of the canvas stays as it was.
 */
#include "board_line.h"

#include "outline_font.h"
#include "palette.h"

namespace artwork {

namespace {

constexpr int kTop = 44;  // the outline's first row; the glyph bodies start one row lower
constexpr int kTracking = 4;
constexpr int kLeft = 11;

bool IsOutline(const InkGrid& body, int x, int y) {
  if (body.At(x, y)) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (body.At(x + dx, y + dy)) return true;
  return false;
}

}  // namespace

void DrawBoardLine(Canvas& canvas) {
  const InkGrid body = SetText(OutlineFont(), "KALIX MEMBA BOARD", kTracking);
  // One extra row above and below holds the outline, so from_top runs from 0 at y = -1 to 1 at y =
  // body.height.
  const int rows = body.height + 2;
  for (int y = -1; y <= body.height; ++y) {
    const double from_top = static_cast<double>(y + 1) / (rows - 1);
    for (int x = -1; x <= body.width; ++x) {
      std::uint8_t& pixel = canvas.At(kLeft + x, kTop + 1 + y);
      if (body.At(x, y))
        pixel = kNavyRamp.At(0.15 + 0.85 * from_top);
      else if (IsOutline(body, x, y))
        pixel = kOutlineBlueRamp.At(1.0 - 0.8 * from_top + (body.At(x, y + 1) ? 0.1 : 0.0));
    }
  }
}

}  // namespace artwork
