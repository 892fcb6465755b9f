/*
 * Turns what a machine shows into ANSI text, through a BbsCells made anew in each call, so no
 * state passes between calls.
 */
#include "hosts/ansi/ansi_screen.h"

#include <algorithm>

#include "hosts/ansi/bbs_cells.h"
#include "hosts/display/display_capture.h"

namespace hosts {

namespace {
constexpr const char* kResetColours = "\x1b[0m";
}  // namespace

std::string AnsiPicture(const pc::Machine& machine, const BbsScreenOptions& screen) {
  BbsCells cells(screen);
  cells.Resize(screen.columns, screen.rows);
  std::string out;
  cells.Draw(machine, out);
  return out + kResetColours;
}

void AppendClosingScreen(std::string& out, const pc::Machine& machine, const BbsScreenOptions& screen) {
  BbsCells cells(screen);
  // No larger than the text screen itself, as DrawText would centre the text on a bigger grid.
  cells.Resize(std::min(screen.columns, pc::kTextColumns), std::min(screen.rows, pc::kTextRows));
  cells.Draw(machine, out);
  const pc::TextScreen& text = machine.Text();
  // The machine counts the cursor from 0, the sequence from 1. On 20 rows, a cursor in row 24 goes
  // to 20.
  out += "\x1b[" + std::to_string(std::min(screen.rows, text.cursor_row + 1)) + ';' +
         std::to_string(std::min(screen.columns, text.cursor_column + 1)) + 'H';
  out += kResetColours;
}

std::string AnsiFile(std::string body, const SauceRecord& record) {
  AppendSauce(body, record);
  return body;
}

}  // namespace hosts
