/*
 * Builds an IndexedImage from the machine's display state, which it only reads. CaptureDisplay
 * picks the path by mode: graphics memory is copied as it stands, while text cells are painted
 * pixel by pixel from the ROM font. Both paths store palette indices and widen the DAC's colours
 * separately.
 */
#include "hosts/common/display_capture.h"

#include "platform/pc/default_palettes.h"
#include "platform/pc/rom_font.h"

namespace hosts {

IndexedImage CaptureGraphics(const pc::Machine& machine) {
  IndexedImage image;
  image.width = 320;
  image.height = 200;
  // The size comes from video memory, not from width and height, so it must be 64000 bytes for row
  // addressing to hold.
  image.pixels.assign(machine.VideoMemory().begin(), machine.VideoMemory().end());
  const pc::DacColours& dac = machine.TheDac().Colours();
  for (int i = 0; i < 256; ++i) image.palette[i] = {Expand6To8(dac[i][0]), Expand6To8(dac[i][1]), Expand6To8(dac[i][2])};
  return image;
}

IndexedImage RenderTextScreen(const pc::Machine& machine) {
  constexpr int kCellWidth = 8, kCellHeight = 16;
  IndexedImage image;
  image.width = pc::kTextColumns * kCellWidth;
  image.height = pc::kTextRows * kCellHeight;
  image.pixels.resize(size_t(image.width) * image.height);
  image.palette_size = 16;
  const pc::DacColours& dac = machine.TheDac().Colours();
  for (int c = 0; c < 16; ++c) {
    const pc::Rgb6& rgb = dac[pc::kTextColourToDac[c]];
    image.palette[c] = {Expand6To8(rgb[0]), Expand6To8(rgb[1]), Expand6To8(rgb[2])};
  }
  const pc::TextScreen& screen = machine.Text();
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell& cell = screen.At(row, column);
      const uint8_t foreground = cell.attribute & 0x0F;
      // Attribute 0x9F gives foreground 15 and background 1, its top bit dropped.
      const uint8_t background = (cell.attribute >> 4) & 0x07;  // blink shown static
      for (int y = 0; y < kCellHeight; ++y) {
        // Halving y doubles the glyph's height: pixel rows 6 and 7 both read glyph row 3.
        const uint8_t bits = pc::RomFontByte(cell.character, uint8_t(y / 2));
        // Row 1, column 2, y 3 starts at 19 * 640 + 16 = 12176.
        uint8_t* out = &image.pixels[size_t(row * kCellHeight + y) * image.width + column * kCellWidth];
        for (int x = 0; x < kCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? foreground : background;
      }
    }
  }
  return image;
}

IndexedImage CaptureDisplay(const pc::Machine& machine) {
  return machine.InTextMode() ? RenderTextScreen(machine) : CaptureGraphics(machine);
}

std::string TextScreenAsText(const pc::TextScreen& screen) {
  std::string text;
  for (int row = 0; row < pc::kTextRows; ++row) text += screen.RowText(row) + "\n";
  return text;
}

}  // namespace hosts
