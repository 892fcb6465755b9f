/*
 * Works out a frame straight from its number and phase, carrying no picture or flags over from
 * earlier frames. DrawFrame derives which glyph column has reached each dot column, takes the
 * pixel from GlyphBit and the row from WaveY, then draws the balls over the dots.
 */
#include "effects/reference_model.h"

#include <cfenv>
#include <cmath>

#include "assets/ball_sprite.h"
#include "platform/pc/rom_font.h"

namespace reference {

namespace {
// Halves go to the even neighbour, so 2.5 gives 2.
int Round(long double v) {
  std::fesetround(FE_TONEAREST);
  return int(nearbyintl(v));
}

int GlyphBit(std::string_view message, int scroll_pos, int row) {
  const uint8_t code = uint8_t(message[scroll_pos / 8]);
  return (pc::RomFontByte(code, uint8_t(row - 1)) >> (7 - scroll_pos % 8)) & 1;
}
}  // namespace

// For row 1, column 1 this is 40 sin(3.925) + 90 = 61.8, rounded to 62.
int WaveY(int row, int column) { return Round(40 * sinl((column + 2.5L * row + 75) / 20) + 90); }

Position MovingTerms(int16_t n) { return {int16_t(Round(60 * sinl(n / 6.0L))), int16_t(Round(25 * cosl(n / 4.0L)))}; }

Position SpreadTerms(int i) {
  return {int16_t(Round(53 * cosl(i / 12.0L))), int16_t(Round(20 * sinl((80 + i) / 6.0L)))};
}

Position Ball(int16_t n, int i) {
  // The terms are rounded one by one before they are added; rounding only the sum could shift a
  // ball by a pixel.
  const Position moving = MovingTerms(n), spread = SpreadTerms(i);
  return {int16_t(160 + moving.x + spread.x), int16_t(115 + moving.y + spread.y)};
}

void DrawFrame(uint32_t frame, int16_t phase, pc::FrameBytes& out, std::string_view message) {
  const int pass_frames = 8 * int(message.size()) - 1;
  // Dot column c shows the glyph column that entered at column 80 in frame
  // frame - (80 - c); lower rows are plotted later and win shared pixels.
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const int64_t entered = int64_t(frame) - (80 - column);
      // Columns the text has not reached stay dark: in frame 1 only column 80 has an entry.
      if (entered < 1) continue;
      const int scroll_pos = int((entered - 1) % pass_frames) + 1;
      if (GlyphBit(message, scroll_pos, row))
        out[size_t((WaveY(row, column) + 29) * 320 + 4 * column - 1)] = uint8_t(255 - 2 * row);
    }
  }
  // Ascending i puts higher-numbered balls on top, and zero sprite pixels let what lies beneath
  // show through.
  for (int i = 1; i <= 80; ++i) {
    const Position p = Ball(int16_t(phase + i), i);
    for (int sy = 0; sy < assets::kBallHeight; ++sy) {
      for (int sx = 0; sx < assets::kBallWidth; ++sx) {
        const uint8_t pixel = assets::BallSprite[sy * assets::kBallWidth + sx];
        if (pixel != 0) out[size_t((p.y + sy) * 320 + p.x + sx)] = pixel;
      }
    }
  }
}

}  // namespace reference
