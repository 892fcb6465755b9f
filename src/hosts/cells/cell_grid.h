// What the terminal is to show: a character and two colours per cell.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/cells/terminal_colours.h"

namespace hosts {

// The upper half block: the foreground colours the top pixel of a cell,
// the background the bottom one.
inline constexpr char32_t kUpperHalfBlock = 0x2580;

struct Cell {
  char32_t glyph = U' ';
  uint32_t foreground = kDefaultColour;
  uint32_t background = kDefaultColour;
  bool operator==(const Cell&) const = default;
};

struct CellGrid {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row by row

  void Reset(int new_columns, int new_rows, const Cell& blank = {}) {
    columns = new_columns;
    rows = new_rows;
    cells.assign(size_t(columns) * size_t(rows), blank);
  }
  Cell& At(int row, int column) { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
  const Cell& At(int row, int column) const { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
};

}  // namespace hosts
