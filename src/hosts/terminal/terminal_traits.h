// What the terminal on standard output is and can show, as far as the
// system tells: TERM, COLORTERM and the locale on POSIX
// (terminal_traits_posix.cpp), the console's modes and code page on Windows
// (terminal_traits_windows.cpp).
#pragma once

#include <string>

#include "hosts/cells/terminal_charset.h"
#include "hosts/cells/terminal_colours.h"

namespace hosts {

// True when standard output is a terminal the intro can be played in.
bool StandardOutputIsTerminal();

// Why the terminal cannot show the intro, or ""; `colours_given`: --colors
// says what it has.
std::string WhyTerminalCannotShow(bool colours_given);

// The colours to use when --colors does not say.
ColourDepth DefaultColourDepth();

// Whether the terminal may have sixel graphics, so that its device
// attributes are worth asking for.
bool MayHaveSixel();

// The charset text reaches the terminal in, once the session has entered it.
TerminalCharset OutputCharset();

}  // namespace hosts
