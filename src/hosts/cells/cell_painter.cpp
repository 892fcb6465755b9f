/*
 * Compares the wanted grid with sent_, the record of what the terminal shows, and appends bytes
 * only for cells that differ. For each such cell Paint crosses the gap, moves the cursor, sets
 * colours and writes the glyph, then records the cell in sent_. The remembered cursor and colours
 * let each step leave out codes that would change nothing, so they must follow every byte
 * appended.
 */
#include "hosts/cells/cell_painter.h"

#include <cstdint>

#include "hosts/cells/ansi_bbs.h"

namespace hosts {

namespace {
// A space shows only its background.
bool LooksTheSame(const Cell& a, const Cell& b) {
  return a == b || (a.glyph == U' ' && b.glyph == U' ' && a.background == b.background);
}
}  // namespace

void CellPainter::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  // A relative move needs a known cursor; otherwise the absolute form is used, whose positions
  // count from 1.
  if (row == cursor_row_ && column > cursor_column_ && cursor_column_ >= 0) {
    const int gap = column - cursor_column_;
    out += gap == 1 ? "\x1b[C" : "\x1b[" + std::to_string(gap) + "C";
  } else {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void CellPainter::SkipBySpaces(int row, int column, std::string& out) {
  constexpr int kLongest = 3;  // "\x1b[4C" is as long as four spaces
  const int gap = column - cursor_column_;
  // Spaces take the background now in force, so this must run before SetColours changes it for the
  // next cell.
  if (!spaces_for_gaps_ || dialect_ != CellDialect::kAnsiBbs || row != cursor_row_ || cursor_column_ < 0 || gap <= 0 ||
      gap > kLongest || !colours_known_)
    return;
  for (int c = cursor_column_; c < column; ++c) {
    // Both checks finish before anything is written, since one unsuitable cell rules out the whole
    // gap.
    const Cell& shown = sent_.At(row, c);
    if (shown.glyph != U' ' || shown.background != background_) return;
  }
  for (int c = cursor_column_; c < column; ++c) sent_.At(row, c) = Cell{U' ', foreground_, background_};
  out.append(size_t(gap), ' ');
  // MoveTo now finds the cursor in place and adds nothing.
  cursor_column_ = column;
}

void CellPainter::SetColours(const Cell& cell, std::string& out) {
  const bool foreground = !colours_known_ || cell.foreground != foreground_;
  const bool background = !colours_known_ || cell.background != background_;
  if (!foreground && !background) return;
  if (dialect_ == CellDialect::kAnsiBbs) {
    AppendBbsColours(out, colours_known_ ? BbsColours(foreground_, background_) : std::optional<BbsAttribute>{},
                     BbsColours(cell.foreground, cell.background));
  } else {
    out += "\x1b[";
    if (foreground) AppendForeground(out, cell.foreground, depth_);
    if (background) AppendBackground(out, cell.background, depth_);
    out += 'm';
  }
  foreground_ = cell.foreground;
  background_ = cell.background;
  colours_known_ = true;
}

bool CellPainter::Paint(const CellGrid& next, std::string& out, size_t budget) {
  const size_t start = out.size();
  if (sent_.columns != next.columns || sent_.rows != next.rows) {
    // The screen is erased in the background colour of the moment.
    out += "\x1b[0m";
    // The reset code has just made both colours the default, so SetColours sends only what blank_
    // changes.
    foreground_ = background_ = kDefaultColour;
    colours_known_ = true;
    SetColours(blank_, out);
    out += "\x1b[2J";
    cursor_row_ = cursor_column_ = -1;
    sent_.Reset(next.columns, next.rows, blank_);
    resume_at_ = 0;
  }
  const size_t count = next.cells.size();
  for (size_t step = 0; step < count; ++step) {
    // Wraps round: with 2000 cells and resume_at_ 1990, step 15 gives cell 5.
    const size_t index = resume_at_ + step < count ? resume_at_ + step : resume_at_ + step - count;
    const int row = int(index / size_t(next.columns)), column = int(index % size_t(next.columns));
    const Cell& cell = next.cells[index];
    Cell& shown = sent_.cells[index];
    if (LooksTheSame(cell, shown)) continue;
    const bool last_cell = row + 1 == next.rows && column + 1 == next.columns;
    if (last_cell && dialect_ == CellDialect::kAnsiBbs) continue;
    // Tested before a cell is begun, so output may pass the budget by one cell's bytes, but no
    // escape sequence is cut in half.
    if (out.size() - start >= budget) {
      if (resuming_) resume_at_ = index;
      return false;
    }
    SkipBySpaces(row, column, out);
    MoveTo(row, column, out);
    SetColours(cell, out);
    AppendGlyph(out, cell.glyph, charset_);
    shown = cell;
    // In the last column the cursor stays put, waiting to wrap.
    cursor_column_ = column + 1 < next.columns ? column + 1 : -1;
    // No real row is -1, so the next MoveTo has to send an absolute position.
    if (cursor_column_ < 0) cursor_row_ = -1;
  }
  resume_at_ = 0;
  return true;
}

}  // namespace hosts
