/*
 * Fills a grid of character cells with what a VGA shows, a scaled picture or a text screen. Resize
 * comes first: it sets the grid's size, the picture's layout and the filter that DrawPicture
 * scales with. Both draw methods start from a blank grid, so whatever they leave uncovered becomes
 * the border.
 */
#include "hosts/cells/block_screen.h"

#include <algorithm>

#include "hosts/display/cp437.h"
#include "hosts/display/display_capture.h"
#include "platform/pc/default_palettes.h"

namespace hosts {

namespace {

// Text mode's characters are code page 437's: credit lines may hold box
// drawing and accented letters.
char32_t Glyph(uint8_t character) { return character == 0 ? U' ' : Cp437Character(character); }
}  // namespace

// Measures height in half-cells, two to a row, and never enlarges the picture. For 80 x 25, the
// VGA fit gives width min(80, 50 * 8 / 5) = 80 and all 25 rows; square half-cells give 50 * 4 / 3
// = 66 across and 49 down, made 48, so 24 rows.
BlockLayout FitPicture(int columns, int rows, PictureFit fit) {
  const int max_width = std::min(columns, kGraphicsWidth);
  const int max_height = std::min(2 * rows, kGraphicsHeight);
  // Half-cells across for each one down that make 4:3 on the screen: 4/3
  // square ones, or 8/5 of the VGA's 5:6.
  const int across = fit == PictureFit::kSquareHalfCells ? 4 : 8;
  const int down = fit == PictureFit::kSquareHalfCells ? 3 : 5;
  const int width = std::min(max_width, max_height * across / down);
  // Rounded down to even, so that each cell has both an upper and a lower half.
  const int height = (width * down / across) & ~1;
  if (width <= 0 || height <= 0) return {};
  return BlockLayout{(columns - width) / 2, (rows - height / 2) / 2, width, height / 2};
}

void BlockScreen::Resize(int columns, int rows, PictureFit fit) {
  columns_ = columns;
  rows_ = rows;
  const BlockLayout layout = FitPicture(columns, rows, fit);
  // The filter depends only on the picture's size, so a change of position alone keeps it.
  if (!filter_ || layout.width != layout_.width || layout.height != layout_.height)
    filter_ = layout.width > 0
                  ? std::make_unique<BoxFilter>(kGraphicsWidth, kGraphicsHeight, layout.width, 2 * layout.height)
                  : nullptr;
  layout_ = layout;
}

void BlockScreen::DrawPicture(const IndexedImage& picture, CellGrid& grid) {
  grid.Reset(columns_, rows_, blank_);
  // Without room for a picture there is no filter, and the grid stays blank.
  if (!filter_) return;
  filter_->Apply(picture, pixels_);
  for (int row = 0; row < layout_.height; ++row) {
    // Each cell row takes two pixel rows: row 3 takes pixel rows 6 and 7.
    const Rgb8* top = &pixels_[size_t(2 * row) * size_t(layout_.width)];
    const Rgb8* bottom = top + layout_.width;
    for (int x = 0; x < layout_.width; ++x) {
      Cell& cell = grid.At(layout_.top + row, layout_.left + x);
      if (half_blocks_) {
        cell = Cell{kUpperHalfBlock, TerminalColour(top[x], depth_), TerminalColour(bottom[x], background_depth_)};
      } else {
        // One colour must stand for both halves: their mean, with a half rounded up, so 10 and 13
        // give 12.
        const Rgb8 mean = {uint8_t((top[x][0] + bottom[x][0] + 1) / 2), uint8_t((top[x][1] + bottom[x][1] + 1) / 2),
                           uint8_t((top[x][2] + bottom[x][2] + 1) / 2)};
        cell = Cell{U' ', kDefaultColour, TerminalColour(mean, background_depth_)};
      }
    }
  }
}

void BlockScreen::DrawText(const pc::TextScreen& text, const pc::DacColours& dac, CellGrid& grid) {
  grid.Reset(columns_, rows_, blank_);
  uint32_t colours[16], backgrounds[8];
  for (int c = 0; c < 16; ++c) {
    const pc::Rgb6& rgb = dac[pc::kTextColourToDac[size_t(c)]];
    const Rgb8 colour{Expand6To8(rgb[0]), Expand6To8(rgb[1]), Expand6To8(rgb[2])};
    colours[c] = TerminalColour(colour, depth_);
    if (c < 8) backgrounds[c] = TerminalColour(colour, background_depth_);
  }
  // On a screen smaller than the text the offsets stay 0, and the loops cut the text at the right
  // and the bottom.
  const int left = std::max(0, (columns_ - pc::kTextColumns) / 2);
  const int top = std::max(0, (rows_ - pc::kTextRows) / 2);
  for (int row = 0; row < pc::kTextRows && top + row < rows_; ++row) {
    for (int column = 0; column < pc::kTextColumns && left + column < columns_; ++column) {
      // The attribute's top bit is masked off, which keeps the index within the eight backgrounds:
      // 9Fh draws as 1Fh, colour 15 on 1.
      const pc::TextCell& cell = text.At(row, column);
      grid.At(top + row, left + column) =
          Cell{Glyph(cell.character), colours[cell.attribute & 0x0F], backgrounds[(cell.attribute >> 4) & 0x07]};
    }
  }
}

}  // namespace hosts
