// Brings the terminal from the grid last sent to a new one: only changed
// cells are written, reached by cursor moves, with colour codes only where
// the colour changes.
#pragma once

#include <cstddef>
#include <string>

#include "hosts/cells/cell_grid.h"
#include "hosts/cells/terminal_charset.h"

namespace hosts {

// How colours are set and where the screen ends.
enum class CellDialect {
  // Colour codes at the painter's depth.
  kXterm,
  // ANSI-BBS as DOS terminals take it: the 16 colours (depth 16 or 8) with
  // bright foregrounds by bold (1) and bright backgrounds by blink (5),
  // which iCE-colour terminals show bright. The bottom-right cell is never
  // written: there such terminals scroll.
  kAnsiBbs,
};

class CellPainter {
 public:
  // The screen is cleared to `blank`, a space in its background colour.
  explicit CellPainter(ColourDepth depth, Cell blank = {}, TerminalCharset charset = {},
                       CellDialect dialect = CellDialect::kXterm)
      : depth_(depth), blank_(blank), charset_(charset), dialect_(dialect) {}

  // Forgets what the terminal shows (after a resize, or when something else
  // has drawn on it); the next Paint clears the screen and writes every cell
  // that is not blank.
  void Invalidate() { sent_.Reset(0, 0); }

  // Appends to `out` what turns the screen into `next` (nothing when it
  // shows `next` already). Colours are left set afterwards. Once `budget`
  // bytes have been appended it stops after the cell it is at and returns
  // false; the next Paint goes on from what was sent.
  bool Paint(const CellGrid& next, std::string& out, size_t budget = SIZE_MAX);

  // From now on a Paint cut short by its budget is followed by one that
  // starts at the cell it stopped at (and wraps round), so that cells low
  // on the screen get their turn even when those above them change at
  // every picture.
  void ResumeWhereCut() { resuming_ = true; }
  // In the ANSI-BBS dialect, crosses a gap of up to three blanks in the
  // background of the moment by writing them again, not by a cursor move:
  // fewer bytes, which count on a caller's slow line.
  void SpacesForShortGaps() { spaces_for_gaps_ = true; }

  // What the terminal shows, as far as the painter has sent it (empty
  // before the first Paint and after Invalidate).
  const CellGrid& Shown() const { return sent_; }
  const Cell& Blank() const { return blank_; }

 private:
  void MoveTo(int row, int column, std::string& out);
  void SkipBySpaces(int row, int column, std::string& out);
  void SetColours(const Cell& cell, std::string& out);

  ColourDepth depth_;
  Cell blank_;
  TerminalCharset charset_;
  CellDialect dialect_;
  CellGrid sent_;
  bool colours_known_ = false;
  uint32_t foreground_ = kDefaultColour, background_ = kDefaultColour;
  int cursor_row_ = -1, cursor_column_ = -1;  // -1: unknown
  bool resuming_ = false;
  bool spaces_for_gaps_ = false;
  size_t resume_at_ = 0;  // the cell the next Paint starts at
};

}  // namespace hosts
