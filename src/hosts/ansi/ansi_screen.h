// One screen of the software PC as an .ans file's body, as the door's
// caller would see it: the screen cleared, every cell of it drawn, colours
// reset at the end.
#pragma once

#include <string>

#include "hosts/ansi/ansi_options.h"
#include "platform/pc/machine.h"

namespace hosts {

// What `machine` shows now, on the caller's screen of `screen`: the
// picture in half blocks, or the text screen centred.
std::string AnsiPicture(const pc::Machine& machine, const BbsScreenOptions& screen);

// Appends the text screen `machine` shows (it is in a text mode) at the top
// left, as DOS leaves it for what comes next, with the cursor under its
// lines: the door's last screen.
void AppendClosingScreen(std::string& out, const pc::Machine& machine, const BbsScreenOptions& screen);

// A whole .ans file: `body`, then the SAUCE record.
std::string AnsiFile(std::string body, const SauceRecord& record);

}  // namespace hosts
