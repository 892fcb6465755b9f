// Brings the terminal from the grid last sent to a new one: only changed
// cells are written, reached by cursor moves, with colour codes only where
// the colour changes.
#pragma once

#include <string>

#include "hosts/terminal/cell_grid.h"
#include "hosts/terminal/terminal_charset.h"

namespace hosts {

class CellPainter {
 public:
  // The screen is cleared to `blank`, a space in its background colour.
  explicit CellPainter(ColourDepth depth, Cell blank = {}, TerminalCharset charset = {})
      : depth_(depth), blank_(blank), charset_(charset) {}

  // Forgets what the terminal shows (after a resize, or when something else
  // has drawn on it); the next Paint clears the screen and writes every cell
  // that is not blank.
  void Invalidate() { sent_.Reset(0, 0); }

  // Appends to `out` what turns the screen into `next` (nothing when it
  // shows `next` already). Colours are left set afterwards.
  void Paint(const CellGrid& next, std::string& out);

 private:
  void MoveTo(int row, int column, std::string& out);
  void SetColours(const Cell& cell, std::string& out);

  ColourDepth depth_;
  Cell blank_;
  TerminalCharset charset_;
  CellGrid sent_;
  bool colours_known_ = false;
  uint32_t foreground_ = kDefaultColour, background_ = kDefaultColour;
  int cursor_row_ = -1, cursor_column_ = -1;  // -1: unknown
};

}  // namespace hosts
