/*
 * Turns a text screen into plain ASCII lines with ANSI colour codes, and writes such a string to
 * the process's own terminal. A first pass finds the last row worth printing, a second builds each
 * row up to its last visible character.
 */
#include "hosts/display/text_screen_ansi.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hosts {

namespace {
// Text colours are in the PC's order (blue first), ANSI's start with red.
constexpr int kAnsiForeground[8] = {30, 34, 32, 36, 31, 35, 33, 37};

std::string Sgr(uint8_t colour) {
  // Colours 8 to 15 take the bright codes, 60 higher: colour 12 is entry 4, 31, plus 60, giving
  // 91.
  return "\x1b[" + std::to_string(kAnsiForeground[colour & 7] + ((colour & 8) ? 60 : 0)) + "m";
}

bool Blank(const pc::TextCell& cell) { return cell.character == ' ' || cell.character == 0; }

int LastTextColumn(const pc::TextScreen& screen, int row) {
  // Stays -1 for a blank row, so the caller's column loop runs zero times.
  int last = -1;
  for (int column = 0; column < pc::kTextColumns; ++column) {
    if (!Blank(screen.At(row, column))) last = column;
  }
  return last;
}

char Printable(uint8_t character) { return character >= 0x20 && character < 0x7F ? char(character) : '?'; }
}  // namespace

std::string TextScreenAsAnsi(const pc::TextScreen& screen) {
  int last_row = -1;
  for (int row = 0; row < pc::kTextRows; ++row) {
    if (LastTextColumn(screen, row) >= 0) last_row = row;
  }
  std::string out;
  for (int row = 0; row <= last_row; ++row) {
    const int last_column = LastTextColumn(screen, row);
    // Matches no foreground, so each row names its colour anew after the reset that ended the row
    // before.
    int colour = -1;
    for (int column = 0; column <= last_column; ++column) {
      const pc::TextCell& cell = screen.At(row, column);
      const int foreground = cell.attribute & 0x0F;
      if (!Blank(cell) && foreground != colour) {
        out += Sgr(uint8_t(foreground));
        colour = foreground;
      }
      out += Blank(cell) ? ' ' : Printable(cell.character);
    }
    out += colour >= 0 ? "\x1b[0m\n" : "\n";
  }
  return out;
}

void WriteToControllingTerminal(const std::string& text) {
  const int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted write is tried again and a partial one goes on from `done`; other failures
    // drop the rest silently.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  ::close(fd);
}

}  // namespace hosts
