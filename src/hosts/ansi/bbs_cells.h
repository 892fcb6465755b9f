// The door's cells for an ANSI-BBS caller: the 16 colours (backgrounds the
// eight dark ones unless iCE colour), code page 437, the picture's fit, and
// the painter that sends only what changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hosts/ansi/ansi_options.h"
#include "hosts/cells/block_screen.h"
#include "hosts/cells/cell_painter.h"
#include "platform/pc/machine.h"

namespace hosts {

class BbsCells {
 public:
  explicit BbsCells(const BbsScreenOptions& screen);

  // The caller's screen, in cells.
  void Resize(int columns, int rows);

  // Appends what brings the caller's screen to what `machine` shows, within
  // `budget` bytes and one cell (the rest goes with the next Draw); false
  // when some was left.
  bool Draw(const pc::Machine& machine, std::string& out, size_t budget = SIZE_MAX);

  // The next Draw clears the screen and draws every cell.
  void Invalidate() { painter_.Invalidate(); }

 private:
  PictureFit fit_;
  BlockScreen blocks_;
  CellPainter painter_;
  CellGrid grid_;
};

}  // namespace hosts
