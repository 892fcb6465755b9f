/*
 * Turns the difference between the grid last sent and a new one into terminal escape sequences.
 * Paint compares cell by cell and, for a changed one, moves the cursor, sets the colours and
 * appends the glyph. The members mirror the terminal's state, so the text appended to `out` must
 * reach it complete and in order.
 */
#include "hosts/terminal/cell_painter.h"

namespace hosts {

// Terminal positions count from 1, the grid's from 0. With the cursor at row 2, column 5, going to
// column 8 appends ESC[3C, and going to row 3, column 0 appends ESC[4;1H.
void CellPainter::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  if (row == cursor_row_ && column > cursor_column_ && cursor_column_ >= 0) {
    const int gap = column - cursor_column_;
    out += gap == 1 ? "\x1b[C" : "\x1b[" + std::to_string(gap) + "C";
  } else {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void CellPainter::SetColours(const Cell& cell, std::string& out) {
  const bool foreground = !colours_known_ || cell.foreground != foreground_;
  const bool background = !colours_known_ || cell.background != background_;
  if (!foreground && !background) return;
  out += "\x1b[";
  if (foreground) AppendForeground(out, cell.foreground, depth_);
  if (background) AppendBackground(out, cell.background, depth_);
  out += 'm';
  foreground_ = cell.foreground;
  background_ = cell.background;
  colours_known_ = true;
}

void CellPainter::Paint(const CellGrid& next, std::string& out) {
  // Invalidate leaves a grid of 0 by 0, so it leads here too.
  if (sent_.columns != next.columns || sent_.rows != next.rows) {
    // The screen is erased in the background colour of the moment.
    out += "\x1b[0m";
    foreground_ = background_ = kDefaultColour;
    colours_known_ = true;
    SetColours(blank_, out);
    out += "\x1b[2J";
    cursor_row_ = cursor_column_ = -1;
    // The mirror now matches the cleared screen, so the loop below skips blank cells.
    sent_.Reset(next.columns, next.rows, blank_);
  }
  for (int row = 0; row < next.rows; ++row) {
    for (int column = 0; column < next.columns; ++column) {
      const Cell& cell = next.At(row, column);
      Cell& shown = sent_.At(row, column);
      if (cell == shown) continue;
      MoveTo(row, column, out);
      SetColours(cell, out);
      AppendGlyph(out, cell.glyph, charset_);
      shown = cell;
      // In the last column the cursor stays put, waiting to wrap.
      cursor_column_ = column + 1 < next.columns ? column + 1 : -1;
      if (cursor_column_ < 0) cursor_row_ = -1;
    }
  }
}

}  // namespace hosts

