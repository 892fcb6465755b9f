// Lays the software PC's display out on a terminal's cells: the picture in
// half blocks, two pixels a cell, shrunk to fit at the 4:3 shape the
// terminal's cells give it (or, where
// the terminal's charset has no half block, in spaces of the two pixels'
// mean colour); a text screen as characters in their colours.
#pragma once

#include <memory>

#include "hosts/cells/box_filter.h"
#include "hosts/cells/cell_grid.h"
#include "hosts/display/image.h"
#include "platform/pc/dac.h"
#include "platform/pc/text_screen.h"

namespace hosts {

// Where the picture goes, in cells; it is `width` pixels wide and
// 2 * `height` pixels high.
struct BlockLayout {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const BlockLayout&) const = default;
};

// The shape of the terminal's half-cells, which decides how many of them
// make the picture's 4:3.
enum class PictureFit {
  // As wide as high, as in most terminals' fonts (cells twice as high as
  // wide): the 320 x 200 picture 4 half-cells wide for every 3 high.
  kSquareHalfCells,
  // As the VGA shows its 80 x 25 text mode, the whole screen at 4:3: 5 wide
  // for 6 high, the shape of the picture's own pixels, so at 80 x 25 the
  // picture fills all 80 x 50 half-cells, each exactly 4 x 4 of its pixels.
  // What ANSI art is drawn for and DOS terminals and SyncTERM show.
  kVgaTextScreen,
};

// The largest 4:3 area of half blocks that fits `columns` x `rows` cells of
// the shape `fit` assumes, never more pixels than the 320 x 200 picture has
// in either direction, centred. Empty when the terminal is too small for any.
BlockLayout FitPicture(int columns, int rows, PictureFit fit = PictureFit::kSquareHalfCells);

class BlockScreen {
 public:
  explicit BlockScreen(ColourDepth depth, bool half_blocks = true) : BlockScreen(depth, depth, half_blocks) {}
  // Backgrounds (the lower pixel of a half block) at a depth of their own.
  BlockScreen(ColourDepth depth, ColourDepth background_depth, bool half_blocks)
      : depth_(depth),
        background_depth_(background_depth),
        half_blocks_(half_blocks),
        blank_{U' ', kDefaultColour, TerminalColour({}, background_depth)} {}

  // Around the picture or the text the screen is black, as a monitor's is.
  const Cell& Blank() const { return blank_; }

  // The terminal's size, in cells, and the shape of its half-cells.
  void Resize(int columns, int rows, PictureFit fit = PictureFit::kSquareHalfCells);
  const BlockLayout& Layout() const { return layout_; }

  // `picture` is 320 x 200.
  void DrawPicture(const IndexedImage& picture, CellGrid& grid);
  // The 80 x 25 cells centred, cut where the terminal is smaller.
  void DrawText(const pc::TextScreen& text, const pc::DacColours& dac, CellGrid& grid);

 private:
  ColourDepth depth_, background_depth_;
  bool half_blocks_;
  Cell blank_;
  int columns_ = 0, rows_ = 0;
  BlockLayout layout_;
  std::unique_ptr<BoxFilter> filter_;
  std::vector<Rgb8> pixels_;
};

}  // namespace hosts
