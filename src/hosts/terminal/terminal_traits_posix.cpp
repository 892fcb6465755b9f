// The POSIX side of the terminal's traits: standard output a tty, and what
// TERM, COLORTERM, TMUX and the locale say of it.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "hosts/terminal/terminal_traits.h"

namespace hosts {

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::string WhyTerminalCannotShow(bool colours_given) {
  return WhyTerminalCannotPlay(std::getenv("TERM"), colours_given);
}

ColourDepth DefaultColourDepth() { return DetectColourDepth(std::getenv("TERM"), std::getenv("COLORTERM")); }

bool MayHaveSixel() {
  // Debian's tmux drops sixel images; the Linux console has none.
  const char* term = std::getenv("TERM");
  return !std::getenv("TMUX") && !(term && std::strcmp(term, "linux") == 0);
}

TerminalCharset OutputCharset() { return LocaleCharset(std::getenv("TERM")); }

}  // namespace hosts
