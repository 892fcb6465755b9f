/*
 * Converts a text screen to UTF-8 lines with ANSI colour sequences. A first pass finds the last
 * row with text; the second writes each row up to its last visible character, changing colour only
 * where needed.
 */
#include "hosts/display/text_screen_ansi.h"

#include "hosts/display/cp437.h"

namespace hosts {

namespace {
// Text colours are in the PC's order (blue first), ANSI's start with red.
constexpr int kAnsiForeground[8] = {30, 34, 32, 36, 31, 35, 33, 37};

std::string Sgr(uint8_t colour) {
  // Bit 3 selects the bright range, 60 higher: colour 12 is 31 + 60 = 91, bright red.
  return "\x1b[" + std::to_string(kAnsiForeground[colour & 7] + ((colour & 8) ? 60 : 0)) + "m";
}

bool Blank(const pc::TextCell& cell) { return cell.character == ' ' || cell.character == 0; }

// Returns -1 for a blank row, so the loops over its columns do nothing.
int LastTextColumn(const pc::TextScreen& screen, int row) {
  int last = -1;
  for (int column = 0; column < pc::kTextColumns; ++column) {
    if (!Blank(screen.At(row, column))) last = column;
  }
  return last;
}

// Code page 437, as the closing screen shows it.
std::string Printable(uint8_t character) { return Utf8(Cp437Character(character)); }
}  // namespace

std::string TextScreenAsAnsi(const pc::TextScreen& screen) {
  int last_row = -1;
  for (int row = 0; row < pc::kTextRows; ++row) {
    if (LastTextColumn(screen, row) >= 0) last_row = row;
  }
  std::string out;
  for (int row = 0; row <= last_row; ++row) {
    const int last_column = LastTextColumn(screen, row);
    int colour = -1;
    for (int column = 0; column <= last_column; ++column) {
      const pc::TextCell& cell = screen.At(row, column);
      const int foreground = cell.attribute & 0x0F;
      // A blank shows no foreground, so its attribute never causes a colour change.
      if (!Blank(cell) && foreground != colour) {
        out += Sgr(uint8_t(foreground));
        colour = foreground;
      }
      out += Blank(cell) ? std::string(1, ' ') : Printable(cell.character);
    }
    // Since a coloured row ends in a reset, the next starts again with no colour set.
    out += colour >= 0 ? "\x1b[0m\n" : "\n";
  }
  return out;
}

}  // namespace hosts
