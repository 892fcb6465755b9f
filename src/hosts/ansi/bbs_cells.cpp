#include "hosts/ansi/bbs_cells.h"

#include "hosts/cells/ansi_bbs.h"
#include "hosts/display/display_capture.h"

namespace hosts {

BbsCells::BbsCells(const BbsScreenOptions& screen)
    : fit_(screen.fit),
      blocks_(ColourDepth::k16, screen.ice_colours ? ColourDepth::k16 : ColourDepth::k8, true),
      painter_(ColourDepth::k16, blocks_.Blank(), kCodePage437, CellDialect::kAnsiBbs) {
  // A paced stream cannot redraw every change of every picture: each cell
  // gets its turn.
  painter_.ResumeWhereCut();
}

void BbsCells::Resize(int columns, int rows) { blocks_.Resize(columns, rows, fit_); }

bool BbsCells::Draw(const pc::Machine& machine, std::string& out, size_t budget) {
  if (machine.InTextMode()) {
    blocks_.DrawText(machine.Text(), machine.TheDac().Colours(), grid_);
  } else {
    blocks_.DrawPicture(CaptureGraphics(machine), grid_);
  }
  return painter_.Paint(grid_, out, budget);
}

}  // namespace hosts
