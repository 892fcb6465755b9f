// The closing text screen, echoed to the terminal the intro was started
// from, in the terminal's own colours.
#pragma once

#include <string>

#include "platform/pc/text_screen.h"

namespace hosts {

// The rows down to the last one with text, trailing blanks dropped, each
// run of text in the ANSI colour of its attribute's foreground (a reset at
// the end of each coloured row). Backgrounds are left to the terminal.
std::string TextScreenAsAnsi(const pc::TextScreen& screen);

}  // namespace hosts
