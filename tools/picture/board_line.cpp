#include "board_line.h"

#include "outline_font.h"
#include "palette.h"

namespace picture {

namespace {

constexpr int top = 44;  // the outline's first row; the glyph bodies start one row lower
constexpr int tracking = 4;
constexpr int left = 11;

bool isOutline(const InkGrid& body, int x, int y) {
  if (body.at(x, y)) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (body.at(x + dx, y + dy)) return true;
  return false;
}

}  // namespace

void drawBoardLine(Canvas& canvas) {
  const InkGrid body = setText(outlineFont(), "KALIX MEMBA BOARD", tracking);
  const int rows = body.height + 2;
  for (int y = -1; y <= body.height; ++y) {
    const double fromTop = static_cast<double>(y + 1) / (rows - 1);
    for (int x = -1; x <= body.width; ++x) {
      std::uint8_t& pixel = canvas.at(left + x, top + 1 + y);
      if (body.at(x, y))
        pixel = navyRamp.at(0.15 + 0.85 * fromTop);
      else if (isOutline(body, x, y))
        pixel = outlineBlueRamp.at(1.0 - 0.8 * fromTop + (body.at(x, y + 1) ? 0.1 : 0.0));
    }
  }
}

}  // namespace picture
