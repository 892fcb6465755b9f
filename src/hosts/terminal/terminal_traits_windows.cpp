// The Windows side of the terminal's traits: standard output a console that
// takes the virtual-terminal mode (Windows 10 and later), in 24-bit colour,
// its charset the console's output code page.
#include <windows.h>

#include "hosts/terminal/terminal_traits.h"

namespace hosts {

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

std::string WhyTerminalCannotShow(bool) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(output, &mode)) return "";
  // Tried and given back: consoles before Windows 10 refuse the mode.
  if (!SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
    return "the console has no virtual-terminal mode (Windows 10 or later)";
  SetConsoleMode(output, mode);
  return "";
}

ColourDepth DefaultColourDepth() { return ColourDepth::kTrueColour; }

// Of Windows' consoles only Windows Terminal draws sixel, from 1.22, and its
// answer would come among the key records: asked for with --graphics sixel.
bool MayHaveSixel() { return false; }

TerminalCharset OutputCharset() { return LocaleCharset(nullptr); }

}  // namespace hosts
