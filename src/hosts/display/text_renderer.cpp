/*
 * Paints a text screen into one byte per pixel, each a colour number from 0 to 15, and separately
 * turns those numbers into RGB through the DAC. The cells are painted first and the cursor laid
 * over them, so the cursor step has to stay last. No state is kept between calls: the refresh
 * number passed in alone decides both blink phases.
 */
#include "hosts/display/text_renderer.h"

#include <vector>

#include "hosts/display/text_font_data.h"
#include "platform/pc/default_palettes.h"

namespace hosts {

// Refresh 15 is still on, 16 to 31 are off, and 32 starts the next cycle.
bool CharacterBlinkOn(uint64_t refresh) { return refresh % kCharacterBlinkRefreshes < kCharacterBlinkRefreshes / 2; }

bool CursorOn(uint64_t refresh) { return refresh % kCursorBlinkRefreshes < kCursorBlinkRefreshes / 2; }

uint8_t TextFontRow(uint8_t code, int line) {
  // Without this a line outside the cell would read a neighbouring glyph's bytes, or beyond the
  // table.
  if (line < 0 || line >= kTextCellHeight) return 0;
  return kTextFontBytes[code * kTextCellHeight + line];
}

bool RepeatsEighthColumn(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

void RenderTextCells(const pc::TextScreen& screen, uint64_t refresh, uint8_t* out) {
  const bool blink_on = CharacterBlinkOn(refresh);
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell& cell = screen.At(row, column);
      const uint8_t foreground = cell.attribute & 0x0F;
      const uint8_t background = (cell.attribute >> 4) & 0x07;
      const bool shown = blink_on || (cell.attribute & 0x80) == 0;
      const bool ninth = RepeatsEighthColumn(cell.character);
      for (int line = 0; line < kTextCellHeight; ++line) {
        uint16_t bits = shown ? TextFontRow(cell.character, line) : 0;
        // The ninth dot copies bit 0 as it was before the shift: a font row 01h becomes 003h for
        // C0h-DFh and 002h for other characters.
        bits = uint16_t(bits << 1 | (ninth ? bits & 1 : 0));  // nine dots, bit 8 leftmost
        uint8_t* pixel = out + size_t(row * kTextCellHeight + line) * kTextScreenWidth + column * kTextCellWidth;
        for (int x = 0; x < kTextCellWidth; ++x) pixel[x] = (bits & (0x100 >> x)) ? foreground : background;
      }
    }
  }
  const int row = screen.cursor_row, column = screen.cursor_column;
  // The cursor may lie outside the screen; it is then not drawn, and this must be known before the
  // cell is looked up.
  if (!CursorOn(refresh) || row < 0 || row >= pc::kTextRows || column < 0 || column >= pc::kTextColumns) return;
  const uint8_t colour = screen.At(row, column).attribute & 0x0F;
  for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) {
    uint8_t* pixel = out + size_t(row * kTextCellHeight + line) * kTextScreenWidth + column * kTextCellWidth;
    for (int x = 0; x < kCursorWidth; ++x) pixel[x] = colour;
  }
}

std::array<Rgb8, 16> TextColours(const pc::DacColours& dac) {
  std::array<Rgb8, 16> colours{};
  for (int c = 0; c < 16; ++c) {
    const pc::Rgb6& rgb = dac[pc::kTextColourToDac[c]];
    colours[c] = {Expand6To8(rgb[0]), Expand6To8(rgb[1]), Expand6To8(rgb[2])};
  }
  return colours;
}

}  // namespace hosts
